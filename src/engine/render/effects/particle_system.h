#pragma once

#include <optional>
#include <vector>

#include "engine/core/random.h"
#include "engine/render/effects/particle_preset.h"
#include "engine/render/effects/world_mesh.h"

namespace kelvara::engine {

/// How many particles a playing system gives off.
struct particle_emission {
  bool enabled = true;
  float rate_over_time = 0;      // a second
  float rate_over_distance = 0;  // a metre
  /// How many times over `play` gives the preset's burst.
  int burst_count = 1;
};

/// What new particles start with.
struct particle_start {
  vec2 size{1};  // width and height
  float speed = 0;

  void set_size(float both) { size = vec2{both}; }
};

struct particle {
  vec3 position;
  vec3 velocity;
  /// Taken over from the emitter; neither drag nor gravity changes it.
  vec3 carried;
  vec2 size;
  vec3 tint{1};
  float scale = 1;  // the emitter's, at birth
  float angle = 0;  // radians
  float spin = 0;
  float age = 0;  // from 0 to 1
  float lifetime = 1;
  /// From 0 to 1; when there is too much to draw, the highest go first.
  float rank = 0;
};

/// Gives off the particles of a preset from its object, on game time:
/// `add<particle_system>("fire")`. The object's scale scales the whole effect, and deactivating it
/// removes its particles. Where nothing is drawn it only keeps track of whether it plays.
class particle_system : public world_mesh {
 public:
  explicit particle_system(const std::string& preset_name);
  /// The preset must outlive the system.
  explicit particle_system(const particle_preset& preset);

  particle_emission emission;
  particle_start main;

  /// Gives the burst at once, where the object is now, and starts a looping system's flow.
  void play();
  /// Ends the flow; particles in the air live on.
  void stop();
  /// Flowing, or with a burst still in the air.
  bool playing() const { return flowing_ || burst_left_ > 0; }
  const std::vector<particle>& particles() const { return particles_; }

  void on_attach() override;
  void on_enable() override;
  void on_disable() override;
  void on_late_update() override;

 protected:
  bool idle() const override { return particles_.empty(); }
  material make_material() const override;
  void set_up(mesh_renderer& renderer) const override;
  void build(mesh& shape, const viewpoint& view) override;

 private:
  vec3 origin() const;
  /// Hands the flow, size and speed on to the layers that take a share of them.
  void lead_layers();
  void simulate(float seconds);
  void flow(vec3 from, vec3 to, float seconds);
  void spawn(vec3 at, float head_start);
  vec3 draw_direction();
  void advance(particle& moved, float seconds) const;

  const particle_preset& preset_;
  std::vector<particle_system*> layers_;
  std::vector<particle> particles_;
  random_source random_;
  bool is_layer_ = false;
  bool flowing_ = false;
  float burst_left_ = 0;  // seconds
  float owed_ = 0;        // the fraction of a particle that the last frame did not give off
  std::optional<vec3> last_origin_;
  vec3 velocity_;
};

}  // namespace kelvara::engine
