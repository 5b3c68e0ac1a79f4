#pragma once

#include <deque>
#include <vector>

#include "engine/render/effects/world_mesh.h"

namespace kelvara::engine {

/// The two wave crests that a hull leaves on the water: from either side of the stern they spread
/// outwards at `half_angle` off its track, widening, and fade with age and with the distance run
/// since they were made. Its object faces the way the hull runs or astern: only its track counts.
class v_wake : public world_mesh {
 public:
  /// While this is off no new crest is made; those on the water fade as ever.
  bool emitting = true;
  /// Degrees between each crest and the track.
  float half_angle = 12;
  /// Metres between the crests where they leave the hull.
  float beam = 1.6f;
  float width = 0.5f;     ///< metres, at the stern
  float widening = 0.5f;  ///< metres a second
  float lifetime = 6;     ///< seconds
  /// Metres astern of the hull at which a crest has gone.
  float reach = 140;
  /// The speed, in metres a second, at which the crests are at their strongest.
  float full_speed = 20;
  float height = 0.035f;  ///< in the world

  void on_late_update() override;
  void on_disable() override;

 protected:
  bool idle() const override { return marks_.size() < 2; }
  material make_material() const override;
  void set_up(mesh_renderer& renderer) const override;
  void build(mesh& shape, const viewpoint& view) override;

 private:
  /// Where the hull was, and what it was doing there.
  struct mark {
    vec3 position;
    double time = 0;
    float travelled = 0;
    float speed = 0;  // metres a second
    float half_angle = 0;
    float strength = 0;
  };

  void lay();
  /// One crest as a strip: `side` is 1 for the right and -1 for the left.
  void build_crest(mesh& shape, float side);

  std::deque<mark> marks_;   // the last one moves with the object
  std::vector<vec3> crest_;  // kept between frames for its memory
};

}  // namespace kelvara::engine
