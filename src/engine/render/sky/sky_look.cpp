/*
 * Turns an hour and a weather into the colours, directions and shares of a sky_look. The almanac
 * is read and checked once in its constructor; look_at then finds the sun's angles, blends the
 * palettes for that elevation and draws the cloud, atmosphere and rain veils over the result. The
 * sky_look methods work from the finished fields, so they follow the weather without knowing it.
 */
#include "engine/render/sky/sky_look.h"

#include <array>

namespace kelvara::engine {
namespace {

constexpr float hours_per_day = 24;
// Elevations of the sun, in degrees.
constexpr float moon_takes_over = -4;
constexpr float darkest = -10;
constexpr float lowest_light = 5;  // any lower, and shadows would stretch without end
constexpr float high_sun = 28;

// Both the constructor and palette_at walk this table, so a colour left out of it would be neither
// read nor blended.
constexpr std::array<std::pair<std::string_view, vec3 sky_palette::*>, 7> palette_colors{{
    {"zenith", &sky_palette::zenith},
    {"horizon", &sky_palette::horizon},
    {"glow", &sky_palette::glow},
    {"cloud_lit", &sky_palette::cloud_lit},
    {"cloud_shade", &sky_palette::cloud_shade},
    {"light", &sky_palette::light},
    {"fill", &sky_palette::fill},
}};

vec3 direction_of(vec2 heading_and_elevation) {
  return from_euler({-heading_and_elevation.y, heading_and_elevation.x, 0}) * axis_forward;
}

vec3 cool_grey_of(vec3 color) {
  return glm::dot(color, vec3{0.25f, 0.6f, 0.15f}) * vec3{0.9f, 1, 1.14f};
}

template <typename Veil, typename State>
const Veil& veil_for(const std::vector<Veil>& veils, State state) {
  // An unknown state is clamped: 9 among five veils gives the last. The list must not be empty,
  // which the count in read_veils sees to.
  return veils[std::clamp<int>(static_cast<int>(state), 0, static_cast<int>(veils.size()) - 1)];
}

}  // namespace

vec3 sky_look::clear_sky(vec3 direction) const {
  // Below the horizon the height counts as 0. Haze lets the horizon's colour climb: at a height of
  // 0.5 its share is 6% in clear air and 47% at full haze.
  const float height = std::max(direction.y, 0.0f);
  const float near_horizon = std::exp(-height * lerp(5.5f, 1.5f, haze));
  return lerp(zenith, horizon, near_horizon) +
         glow * (glow_share(direction) * lerp(1.0f, near_horizon, low_sun * 0.85f));
}

float sky_look::glow_share(vec3 direction) const {
  // For unit vectors this is 0 towards the light and 2 away from it. The tight and the wide lobe
  // add up to 1 at the centre, and a low sun broadens the wide one.
  const float off = 1 - glm::dot(direction, night > 0 ? moon_direction : sun_direction);
  return 0.55f * std::exp(-off * 45) + 0.45f * std::exp(-off * lerp(6.0f, 2.2f, low_sun));
}

vec3 sky_look::fog_color() const {
  return horizon + glow * (0.12f * low_sun);
}

sky_almanac::sky_almanac(const data_node& node)
    : sunrise_hour_(node["sunrise_hour"].as<float>()),
      sunset_hour_(node["sunset_hour"].as<float>()),
      highest_elevation_(node["highest_elevation"].as<float>()),
      sunrise_heading_(node["sunrise_heading"].as<float>()),
      sunset_heading_(node["sunset_heading"].as<float>()),
      moon_angles_(node["moon_heading"].as<float>(), node["moon_elevation"].as<float>()),
      clouds_(read_veils(node["clouds"], 5)),
      atmospheres_(read_veils(node["atmospheres"], 4)),
      rains_(read_veils(node["rains"], 3)) {
  // sun_angles divides by the length of the day, so that must be above zero.
  node["sunset_hour"].require(sunset_hour_ > sunrise_hour_, "must follow the sunrise");
  for (const data_node& item : node["palettes"].items()) {
    const auto elevation = item["elevation"].as<float>();
    // Two equal elevations would leave palette_at a span of no width to blend over.
    item.require(palettes_.empty() || elevation > palettes_.back().first, "is out of order");
    sky_palette& palette = palettes_.emplace_back(elevation, sky_palette{}).second;
    for (const auto& [key, member] : palette_colors) {
      palette.*member = item[key].as<vec3>();
    }
  }
  node["palettes"].require(!palettes_.empty(), "is empty");
}

sky_look sky_almanac::look_at(float hour, sky_weather weather) const {
  const vec2 sun = sun_angles(std::isfinite(hour) ? hour : 0);
  sky_look look{palette_at(sun.y)};
  look.sun_direction = direction_of(sun);
  look.moon_direction = direction_of(moon_angles_);
  // This is 0 at -4 degrees, 0.5 at -7 and 1 at -10. As soon as it is above 0, the light and the
  // glow move to the moon.
  look.night = inverse_lerp(moon_takes_over, darkest, sun.y);
  look.low_sun = look.night > 0 ? 0 : inverse_lerp(high_sun, lowest_light, sun.y);
  look.light_direction =
      look.night > 0 ? look.moon_direction : direction_of({sun.x, std::max(sun.y, lowest_light)});

  look.cloud_texture = veil_for(clouds_, weather.clouds).texture;
  veil_for(clouds_, weather.clouds).draw_over(look);
  veil_for(atmospheres_, weather.atmosphere).draw_over(look);
  veil_for(rains_, weather.rain).draw_over(look);
  return look;
}

void sky_almanac::veil::draw_over(sky_look& look) const {
  for (vec3* color : {&look.zenith, &look.horizon, &look.cloud_lit, &look.cloud_shade}) {
    *color = lerp(*color, cool_grey_of(*color), grey) * tint * brightness;
  }
  // Some of the light that no longer comes straight from the sun still arrives scattered.
  look.fill += cool_grey_of(look.light) * tint * ((1 - sunshine) * 0.1f);
  // Dimmed after the fill has been raised, because the fill needs the light as it was before this
  // veil.
  look.light *= tint * sunshine;
  look.glow *= tint * sunshine;
  look.sunshine *= sunshine;
  // Moves towards 1 instead of adding, so two veils with a haze of 0.5 give 0.75.
  look.haze = lerp(look.haze, 1.0f, haze);
}

std::vector<sky_almanac::veil> sky_almanac::read_veils(const data_node& list, std::size_t count) {
  std::vector<veil> veils;
  for (const data_node& item : list.items()) {
    veils.push_back({item.get<std::string>("texture", {}), item["sunshine"].as<float>(),
                     item["grey"].as<float>(), item["brightness"].as<float>(),
                     item["haze"].as<float>(), item.get("tint", vec3{1})});
  }
  // veil_for indexes by the enum's value, so the entries must also stand in the enum's order.
  list.require(veils.size() == count, "needs one entry for each state");
  return veils;
}

vec2 sky_almanac::sun_angles(float hour) const {
  const float noon = (sunrise_hour_ + sunset_hour_) / 2;
  // Brings the hour to within 12 of noon: for a day from 6 to 18, hours 1 and 25 both give -11.
  const float from_noon = std::remainder(hour - noon, hours_per_day);
  // This is 0 at sunrise and 1 at sunset. Just outside that range the sine turns negative, and
  // glm::mix, which does not clamp, carries the heading on.
  const float share_of_day = 0.5f + from_noon / (sunset_hour_ - sunrise_hour_);
  return {glm::mix(sunrise_heading_, sunset_heading_, share_of_day),
          highest_elevation_ * std::sin(share_of_day * pi)};
}

sky_palette sky_almanac::palette_at(float elevation) const {
  sky_palette blended = palettes_.front().second;
  // A share of 1 replaces the blend so far and 0 leaves it, so inverse_lerp has to stay within 0
  // and 1. With palettes at -10, 0 and 20, an elevation of 5 has shares of 1 and 0.25: a quarter
  // of the way from the second to the third.
  for (std::size_t i = 1; i < palettes_.size(); ++i) {
    const float share = inverse_lerp(palettes_[i - 1].first, palettes_[i].first, elevation);
    for (const auto& [key, member] : palette_colors) {
      blended.*member = lerp(blended.*member, palettes_[i].second.*member, share);
    }
  }
  return blended;
}

}  // namespace kelvara::engine
