/*
 * Keeps one Filament material instance in step with a material. The first update in a frame picks
 * the shader, then writes numbers if they changed, state, textures and frame values; later calls
 * with the same frame number return the instance untouched. The shader comes first because a
 * change of shader replaces the instance, which also ends the life of references returned before.
 */
#include "engine/render/filament/material_binding.h"

#include "engine/render/filament/convert.h"

namespace kelvara::engine::gpu {

filament::MaterialInstance& material_binding::update(const material& source,
                                                     const frame_parameters& frame) {
  // frame_ starts at 0, so the first frame must carry another number or there is no instance to
  // return.
  if (frame_ != frame.frame) {
    frame_ = frame.frame;
    choose_shader(source);
    // If choose_shader made a new instance, it has already written the numbers and noted the
    // revision.
    if (revision_ != source.revision()) {
      write_numbers(source);
    }
    write_state(source);
    write_textures(source);
    write_frame(frame);
  }
  return *instance_;
}

void material_binding::choose_shader(const material& source) {
  const shader& wanted = shaders_.choose_for(source);
  if (shader_ != &wanted) {
    shader_ = &wanted;
    instance_ = own(engine_, wanted.program->createInstance());
    // A fresh instance has none of the material's numbers, even if the revision is unchanged.
    write_numbers(source);
  }
}

void material_binding::write_numbers(const material& source) {
  using type = filament::Material::ParameterType;
  revision_ = source.revision();
  for (const auto& [declared, material_name] : shader_->numbers) {
    const filament::math::float4 value = to_filament(source.shader_value(material_name));
    switch (declared.type) {
      case type::FLOAT:
        instance_->setParameter(declared.name, value.x);
        break;
      case type::FLOAT2:
        instance_->setParameter(declared.name, value.xy);
        break;
      case type::FLOAT3:
        instance_->setParameter(declared.name, value.xyz);
        break;
      case type::FLOAT4:
        instance_->setParameter(declared.name, value);
        break;
      default:
        break;
    }
  }
}

void material_binding::write_state(const material& source) {
  const filament::Material& program = *shader_->program;
  if (program.hasParameter("_doubleSided")) {
    instance_->setDoubleSided(source.double_sided || program.isDoubleSided());
  }
  instance_->setCullingMode(source.double_sided ? filament::Material::CullingMode::NONE
                                                : program.getCullingMode());
  // A material can turn the depth test off but cannot turn on one that the program lacks.
  instance_->setDepthCulling(source.depth_test && program.isDepthCullingEnabled());
}

// Every frame, because a texture's pixels can change while its material does not.
void material_binding::write_textures(const material& source) {
  for (const auto& [declared, material_name] : shader_->textures) {
    std::shared_ptr<const texture> picture = source.get_texture(material_name);
    // An unset decal is bound as the clear texture; other missing textures go to bind as null,
    // with the use set to light.
    if (!picture && material_name.starts_with("_Decal")) {
      picture = textures_.clear;
    }
    const texel_use use = picture && picture->linear ? texel_use::data : texel_use::light;
    textures_.bind(*instance_, declared.name, picture, use);
  }
}

void material_binding::write_frame(const frame_parameters& frame) {
  const filament::Material& program = *shader_->program;
  // Filament rejects a parameter that the program does not declare. A program with eye must also
  // declare fog, and one with lamps must declare lamp_count.
  if (program.hasParameter("eye")) {
    instance_->setParameter("eye", frame.eye);
    instance_->setParameter("fog", frame.fog);
  }
  if (program.hasParameter("lamps")) {
    instance_->setParameter("lamps", frame.lamps.data(), frame.lamps.size());
    instance_->setParameter("lamp_count", frame.lamp_count);
  }
}

}  // namespace kelvara::engine::gpu
