/*
 * Collects what one camera sees into a frame_view by walking the rosters of lights and mesh
 * renderers. Lights go first, because the mesh step asks the chosen sun whether there are shadows
 * at all. A mesh on one of the overlay camera's layers is taken without culling and carried over
 * into the main camera's view; the others have to get past mesh_picker. Placements and lamp
 * offsets are relative to the eye, not to the world's origin.
 */
#include "engine/render/frame_view.h"

#include <glm/gtx/transform.hpp>

#include "engine/core/world.h"
#include "engine/render/render_settings.h"

namespace kelvara::engine {
namespace {

constexpr float overlay_shrink = 0.01f;
// Rooms and landscapes would spread the shadow map too thin to show a boat's shadow.
constexpr float largest_caster = 14;
constexpr float smallest_caster = 0.12f;
// Radius over distance, as a share of the view's height: about half a pixel.
constexpr float smallest_visible = 0.0015f;
// A posed skin reaches beyond the box of its rest pose.
constexpr float skin_margin = 1;

// The four sides of a camera's view.
class view_volume {
 public:
  explicit view_volume(const camera& viewer) : eye_{viewer.object().position()} {
    // The edges of the view at depth 1. A half extent of 1 with an offset of 0.25 runs from -1.5
    // to 0.5.
    const vec2 low = viewer.half_extent() * (-1.0f - 2.0f * viewer.screen_offset);
    const vec2 high = viewer.half_extent() * (1.0f - 2.0f * viewer.screen_offset);
    // Each side is a plane through the eye with its normal pointing inward: x >= low.x * z becomes
    // a dot product with (1, 0, -low.x) that is not negative. Only the sign counts, so the normals
    // need no unit length.
    inward_ = {vec3{1, 0, -low.x}, vec3{-1, 0, high.x}, vec3{0, 1, -low.y}, vec3{0, -1, high.y}};
    for (vec3& normal : inward_) {
      normal = viewer.object().rotation() * normal;
    }
  }

  // The second product is how far the box reaches along the normal, so a box fails only if it lies
  // wholly outside one side. Some boxes beyond a corner of the view still pass, and near and far
  // are not tested.
  bool touches(const bounds& box) const {
    const vec3 center = box.center() - eye_;
    const vec3 half = box.size() * 0.5f;
    return std::ranges::all_of(inward_, [&](const vec3& normal) {
      return glm::dot(normal, center) + glm::dot(glm::abs(normal), half) >= 0;
    });
  }

 private:
  vec3 eye_;
  std::array<vec3, 4> inward_;
};

bool shows_layer(const camera& viewer, int layer) {
  return (viewer.layer_mask >> layer & 1U) != 0;
}

bool has_triangles(const mesh_renderer& renderer) {
  return renderer.mesh && !renderer.mesh->indices.empty() && !renderer.mesh->bounds().empty();
}

bool is_solid(const mesh_renderer& renderer) {
  return std::ranges::any_of(renderer.materials, [](const auto& look) {
    return look && look->blend == blend_mode::opaque && look->shader == "standard";
  });
}

// Shifts and scales what `viewer` has in front of it so that it fills the square from -1 to 1.
mat4 lens_of(const camera& viewer) {
  mat4 lens = glm::scale(vec3{1.0f / viewer.half_extent(), 1});
  // Shears by depth and leaves z as it is, without the perspective divide, so the matrix can be
  // inverted and chained. With a half extent of 2 and no offset, (2, 0, 1) becomes (1, 0, 1), the
  // right edge.
  lens[2] = {2.0f * viewer.screen_offset, 1, 0};
  return lens;
}

mat4 relative_to(const camera& viewer, const mesh_renderer& renderer) {
  mat4 placement = renderer.object().world_matrix();
  placement[3] -= vec4{viewer.object().position(), 0};
  return placement;
}

// Decides, mesh by mesh, what the main camera draws and what shades it.
class mesh_picker {
 public:
  mesh_picker(const camera& viewer, float shadow_distance)
      : viewer_{viewer},
        volume_{viewer},
        shadow_distance_{shadow_distance},
        least_size_{smallest_visible * viewer.half_extent().y} {}

  void consider(const mesh_renderer& renderer, std::vector<visible_mesh>& picked) const {
    bounds box = renderer.world_bounds();
    if (renderer.mesh->skinned()) {
      box = {box.min - skin_margin, box.max + skin_margin};
    }
    const float distance = box.distance_to(viewer_.object().position());
    const float radius = glm::length(box.size()) / 2;
    const bool near = distance < shadow_distance_;
    const bool casts = near && renderer.cast_shadows && radius > smallest_caster &&
                       radius < largest_caster && is_solid(renderer);
    // With a half extent of 0.5 upwards the least size is 0.00075, so a mesh 100 units away needs
    // a radius of 0.075.
    const bool in_reach = distance <= cull_distance(renderer) && radius >= distance * least_size_;
    // A caster outside the view is still picked, since its shadow may fall into it.
    if (renderer.always_visible || (in_reach && (casts || volume_.touches(box)))) {
      picked.push_back(
          {&renderer, relative_to(viewer_, renderer), casts, near && renderer.receive_shadows});
    }
  }

 private:
  float cull_distance(const mesh_renderer& renderer) const {
    // A layer distance of 0 sets no limit of its own, and none reaches past the far clip.
    const float of_layer = viewer_.layer_cull_distances.at(renderer.object().layer());
    return of_layer > 0 ? std::min(of_layer, viewer_.far_clip) : viewer_.far_clip;
  }

  const camera& viewer_;
  view_volume volume_;
  float shadow_distance_;
  float least_size_;
};

// Read from the right: world axes to the overlay's own, through its lens, back out of the main
// camera's lens, shrunk, and turned to world axes again. Shrinking towards the eye moves points
// along their lines of sight, so they keep their place on screen.
mat4 overlay_to_main(const camera& overlay, const camera& viewer) {
  return glm::mat4_cast(viewer.object().rotation()) * glm::scale(vec3{overlay_shrink}) *
         glm::inverse(lens_of(viewer)) * lens_of(overlay) *
         glm::mat4_cast(glm::conjugate(overlay.object().rotation()));
}

void gather_meshes(frame_view& view) {
  const camera& viewer = *view.viewer;
  const camera* overlay = camera::main_overlay();
  const mat4 from_overlay = overlay ? overlay_to_main(*overlay, viewer) : mat4{1};
  const bool sun_shades = view.sun != nullptr && view.sun->cast_shadows;
  // At a shadow distance of 0 no mesh counts as near, so none casts or receives.
  const mesh_picker picker{
      viewer, sun_shades ? the<render_settings>().current_quality().shadow_distance : 0};

  for (const mesh_renderer* renderer : the<roster<mesh_renderer>>().members()) {
    // The picker follows the mesh pointer without a check, so renderers that lack one must stop
    // here.
    if (!has_triangles(*renderer)) {
      continue;
    }
    const int layer = renderer->object().layer();
    if (overlay && shows_layer(*overlay, layer)) {
      view.meshes.push_back({renderer, from_overlay * relative_to(*overlay, *renderer)});
      // The near plane has to shrink along with the meshes or it would cut them away: an overlay's
      // 0.1 becomes 0.001.
      view.near_clip = std::min(view.near_clip, overlay->near_clip * overlay_shrink);
    } else if (shows_layer(viewer, layer)) {
      picker.consider(*renderer, view.meshes);
    }
  }
  view.has_shadows = std::ranges::any_of(view.meshes, &visible_mesh::casts_shadow);
}

void gather_lights(frame_view& view) {
  const view_volume volume{*view.viewer};
  const vec3 eye = view.viewer->object().position();
  for (const light* source : the<roster<light>>().members()) {
    const vec3 position = source->object().position();
    if (source->intensity <= 0) {
      continue;
    }
    if (source->type == light_type::directional) {
      // The brightest directional light becomes the sun; of equals, the first one stays.
      view.sun = view.sun && view.sun->intensity >= source->intensity ? view.sun : source;
    } else if (source->range > 0 &&
               volume.touches({position - source->range, position + source->range})) {
      view.lamps.push_back({source, position - eye});
    }
  }
  // Sorts by distance to the edge of a lamp's reach, negative when the eye is inside it. A lamp 10
  // away with range 8 comes before one 5 away with range 1. The cut below relies on this order.
  std::ranges::sort(view.lamps, {}, [](const visible_lamp& lamp) {
    return glm::length(lamp.offset) - lamp.source->range;
  });
  view.lamps.resize(std::min(view.lamps.size(), frame_view::max_lamps));
}

}  // namespace

frame_view frame_view::gather(const camera& viewer) {
  frame_view view{&viewer, viewer.near_clip};
  gather_lights(view);
  gather_meshes(view);
  return view;
}

}  // namespace kelvara::engine
