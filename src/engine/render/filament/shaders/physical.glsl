// Hands a surface to Filament's physically based lighting, and fogs the result.

void shade_physically(inout MaterialInputs material, vec4 base, float metallic, vec3 glow) {
  material.baseColor = base;
  material.metallic = metallic;
  // The environment map is small and blurs early, so bright metal is polished to make up for it.
  float roughness = materialParams.Roughness;
  material.roughness = roughness * mix(1.0, min(roughness * 2.2, 1.0), metallic);
  material.emissive = vec4(glow, 0.0);
#if defined(BLEND_MODE_TRANSPARENT)
  // Whatever is see-through keeps its highlights, like glass, so that its shape still reads.
  material.baseColor.rgb *= base.a;
  material.metallic *= base.a;
#elif defined(BLEND_MODE_ADD)
  material.baseColor.rgb *= base.a;
#else
  float fog = fog_amount();
  material.postLightingColor = vec4(fog_color() * fog, fog);
#endif
}
