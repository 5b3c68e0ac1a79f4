/*
 * Simulates a preset's particles on the CPU and leaves the drawing to `world_mesh`. Each late
 * update hands the settings on to the layers, moves and ages what lives, drops the dead and lets
 * `flow` call `spawn` for the new; the base class rebuilds the mesh last, so that it shows this
 * frame's state. `play` spawns its burst outside that step. `particles_` stays in order of birth,
 * which `spawn` relies on when it has to make room.
 */
#include "engine/render/effects/particle_system.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace kelvara::engine {
namespace {

/// An emitter that moves faster than this, in metres a second, has been put somewhere else.
constexpr float teleport_speed = 300;

/// Seeds the systems, each differently, without touching the source that decides the game.
struct particle_seeds : system {
  random_source source{0x5EED};
};

/// The same place, moved by whole boxes to lie nearest to `centre`.
vec3 wrap_around(vec3 place, vec3 centre, vec3 box) {
  // `std::remainder` leaves at most half a box either way: with the centre at 10, a box of 10 and
  // a place at 17, the offset 7 becomes -3 and the result is 7. A box of zero in x or z would give
  // NaN.
  return {centre.x + std::remainder(place.x - centre.x, box.x), place.y,
          centre.z + std::remainder(place.z - centre.z, box.z)};
}

}  // namespace

particle_system::particle_system(const std::string& preset_name)
    : particle_system(particle_preset::named(preset_name)) {}

particle_system::particle_system(const particle_preset& preset)
    : emission{.rate_over_time = preset.rate},
      main{{preset.size, preset.size * preset.aspect}, preset.speed},
      preset_(preset),
      random_(the<particle_seeds>().source.next()) {}

void particle_system::on_attach() {
  for (const particle_preset& layer : preset_.layers) {
    layers_.push_back(&object().add_child(layer.texture).add<particle_system>(layer));
    layers_.back()->is_layer_ = true;
  }
}

void particle_system::on_enable() {
  if (preset_.play_on_enable && !is_layer_) {
    play();
  }
}

void particle_system::on_disable() {
  world_mesh::on_disable();
  particles_.clear();
  flowing_ = false;
  burst_left_ = 0;
  // Otherwise the first frame after enabling would count the way covered in the meantime as
  // movement, and give off particles for it.
  last_origin_.reset();
  velocity_ = {};
}

void particle_system::play() {
  if (!object().active_in_hierarchy()) {
    return;
  }
  flowing_ = preset_.looping;
  const int burst = emission.enabled ? preset_.burst * emission.burst_count : 0;
  if (burst > 0) {
    // The longest lifetime a particle can draw, so `playing` holds until the whole burst has died,
    // even where nothing is drawn and no particle exists.
    burst_left_ = preset_.lifetime.y;
  }
  for (int i = 0; i < burst && world::current().device.draws; ++i) {
    spawn(origin(), 0);
  }
  for (particle_system* layer : layers_) {
    layer->emission.enabled = emission.enabled;
    layer->emission.burst_count = emission.burst_count;
    layer->play();
  }
}

void particle_system::stop() {
  flowing_ = false;
  for (particle_system* layer : layers_) {
    layer->stop();
  }
}

void particle_system::on_late_update() {
  const float seconds = clock().delta_time();
  lead_layers();
  // `simulate` divides by the frame's time, so a paused clock must not reach it.
  if (world::current().device.draws && seconds > 0) {
    simulate(seconds);
  }
  burst_left_ = std::max(burst_left_ - seconds, 0.0f);
  world_mesh::on_late_update();
}

void particle_system::lead_layers() {
  for (particle_system* layer : layers_) {
    const particle_preset& own = layer->preset_;
    // A layer without a share keeps its own rates, size and speed; with one, whatever is set on it
    // directly is overwritten here each frame.
    if (own.share <= 0) {
      continue;
    }
    layer->emission.enabled = emission.enabled;
    layer->emission.rate_over_time = emission.rate_over_time * own.share;
    layer->emission.rate_over_distance = emission.rate_over_distance * own.share;
    layer->main.size = main.size;
    // Keeps the ratio between the two presets: if this one's speed is raised from 4 to 6, a layer
    // of speed 2 gets 3. A preset speed of zero has no ratio, so the layer's own speed stands.
    layer->main.speed = preset_.speed > 0 ? main.speed * own.speed / preset_.speed : own.speed;
    // A layer that leads layers of its own hands this on at once, so that all start together.
    layer->lead_layers();
  }
}

vec3 particle_system::origin() const {
  const camera* viewer = preset_.space == particle_space::camera ? camera::main() : nullptr;
  return (viewer != nullptr ? viewer->object() : object()).position();
}

void particle_system::simulate(float seconds) {
  const vec3 to = origin();
  vec3 from = last_origin_.value_or(to);
  // A jump counts as no movement, so no births are strewn along it and none inherits its speed: at
  // 0.02 s a frame, that is anything over 6 m. `shift` still holds the whole jump, so local
  // particles come along.
  if (glm::distance(from, to) > teleport_speed * seconds) {
    from = to;
  }
  const vec3 shift = to - last_origin_.value_or(to);
  last_origin_ = to;
  velocity_ = (to - from) / seconds;

  for (particle& moved : particles_) {
    advance(moved, seconds);
    if (preset_.space == particle_space::local) {
      moved.position += shift;
    } else if (preset_.space == particle_space::camera) {
      moved.position = wrap_around(moved.position, to, preset_.shape.box);
    }
  }
  // Only falling particles die at the floor; one born below it may still rise out.
  std::erase_if(particles_, [this](const particle& each) {
    return each.age >= 1 || (each.position.y < preset_.floor && each.velocity.y < 0);
  });
  if (flowing_ && emission.enabled) {
    flow(from, to, seconds);
  }
}

// Births are spread over the frame's path and time, or a fast boat would leave its spray in clumps.
void particle_system::flow(vec3 from, vec3 to, float seconds) {
  // Fractions carry over: at 80 a second and 0.02 s a frame, 1.6 are owed, so one is born and 0.6
  // waits; the next frame owes 2.2 and gives two. Whole births beyond `max_particles` are dropped,
  // not put off.
  owed_ += std::max(emission.rate_over_time, 0.0f) * seconds +
           std::max(emission.rate_over_distance, 0.0f) * glm::distance(from, to);
  const float count = std::min(std::floor(owed_), static_cast<float>(preset_.max_particles));
  owed_ -= std::floor(owed_);
  for (int i = 0; i < static_cast<int>(count); ++i) {
    // Two births fall at a quarter and three quarters of the way, with three quarters and a
    // quarter of the frame already lived.
    const float share = (static_cast<float>(i) + 0.5f) / count;
    spawn(preset_.space == particle_space::world ? lerp(from, to, share) : to,
          (1 - share) * seconds);
  }
}

void particle_system::spawn(vec3 at, float head_start) {
  const auto vary = [this](float spread) { return random_.range(1 - spread, 1 + spread); };
  const particle_shape& shape = preset_.shape;
  const quat rotation = object().rotation();
  const vec3 direction = draw_direction();
  const vec3 in_box = shape.box * (vec3{random_.value(), random_.value(), random_.value()} - 0.5f);

  particle born;
  born.scale = std::abs(object().world_scale().x);
  born.position = at + rotation * (shape.offset + in_box + direction * shape.radius) * born.scale;
  // Speed, size, offset and gravity all grow with the scale, so a doubled effect flies the same
  // arc twice as large in the same time.
  born.velocity = rotation * direction * (main.speed * vary(preset_.speed_spread) * born.scale);
  born.carried = velocity_ * preset_.inherit_velocity;
  born.size =
      (preset_.size_base + main.size * preset_.size_scale) * vary(preset_.size_spread) * born.scale;
  born.tint = lerp(vec3{1}, preset_.shade, random_.value() * random_.value() * 2);
  born.angle = random_.range(0.0f, 2 * pi);
  born.spin = glm::radians(random_.range(-preset_.spin, preset_.spin));
  born.lifetime = random_.range(preset_.lifetime.x, preset_.lifetime.y);
  born.rank = random_.value();
  advance(born, head_start);

  // When it is full, the oldest makes room: a gap at the source would show far more.
  if (std::ssize(particles_) >= preset_.max_particles && !particles_.empty()) {
    particles_.erase(particles_.begin());
  }
  particles_.push_back(born);
}

vec3 particle_system::draw_direction() {
  const particle_shape& shape = preset_.shape;
  const float widest = std::cos(glm::radians(shape.spread));
  // Drawing the cosine evenly, not the angle, covers the cone's cap evenly instead of crowding its
  // middle. A flat shape uses the rim alone.
  const float along = shape.flat ? widest : random_.range(widest, 1.0f);
  const float across = std::sqrt(std::max(1 - along * along, 0.0f));
  const float turn = random_.range(0.0f, 2 * pi);
  // The cross product with a nearly parallel axis would be close to zero and could not be
  // normalized.
  const vec3 other = std::abs(shape.direction.x) < 0.9f ? axis_right : axis_up;
  const vec3 side = glm::normalize(glm::cross(shape.direction, other));
  return shape.direction * along +
         (side * std::cos(turn) + glm::cross(shape.direction, side) * std::sin(turn)) * across;
}

void particle_system::advance(particle& moved, float seconds) const {
  moved.velocity.y -= preset_.gravity * moved.scale * seconds;
  // Dividing slows a particle without ever turning it back, however long the frame: a drag of 3
  // over 0.5 s leaves 1/2.5 of the speed.
  moved.velocity /= 1 + preset_.drag * seconds;
  moved.position += (moved.velocity + moved.carried) * seconds;
  moved.angle += moved.spin * seconds;
  moved.age += seconds / moved.lifetime;
}

}  // namespace kelvara::engine
