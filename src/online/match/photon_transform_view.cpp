/*
 * Carries an object's pose from the game that owns it to the other one. For the owner, write()
 * turns the target's pose and its movement since the last tick into bytes. On the other side
 * read() checks those bytes, stores them as the goal and measures the gap, which on_update() then
 * closes by a fixed step each frame; the first pose after enabling is applied at once. The
 * synchronise flags decide which values travel but are not sent themselves, so both games must set
 * them alike.
 */
#include "online/match/photon_transform_view.h"

#include <cmath>

#include "engine/core/math.h"

namespace kelvara {
namespace {

/// Farther than any lake reaches: a pose beyond it is not a boat's.
constexpr float farthest_metres = 100000;
constexpr float largest_scale = 1000;

bool finite(vec3 value) {
  return std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z);
}

bool sane_position(vec3 value) {
  // A finite vector can still be so large that its length overflows to infinity; the comparison
  // refuses that too.
  return finite(value) && glm::length(value) < farthest_metres;
}

vec3 read_vec3(record_reader& reader) {
  vec3 value;
  reader(value.x, value.y, value.z);
  return value;
}

void write_vec3(record_writer& writer, vec3 value) {
  writer(value.x, value.y, value.z);
}

/// A unit quaternion, or nothing for one that cannot be a rotation.
std::optional<quat> read_rotation(record_reader& reader) {
  quat value;
  reader(value.w, value.x, value.y, value.z);
  const float length =
      std::sqrt(value.w * value.w + value.x * value.x + value.y * value.y + value.z * value.z);
  // The wide range forgives rounding, since normalising follows: (1, 1, 0, 0) has length 1.41 and
  // becomes (0.71, 0.71, 0, 0), while an all-zero value is refused.
  if (!std::isfinite(length) || length < 0.5f || length > 2) {
    return std::nullopt;
  }
  return glm::normalize(value);
}

float angle_between(quat from, quat to) {
  // A quaternion and its negative are the same rotation, hence abs(). Rounding can lift the dot
  // product just above 1, where acos() gives NaN, hence min().
  const float dot = std::min(std::abs(glm::dot(from, to)), 1.0f);
  return glm::degrees(2 * std::acos(dot));
}

quat rotate_towards(quat from, quat to, float most_degrees) {
  const float angle = angle_between(from, to);
  // Also keeps the division below away from a zero angle.
  if (angle <= most_degrees || angle <= 0) {
    return to;
  }
  return glm::slerp(from, to, most_degrees / angle);
}

vec3 move_towards(vec3 from, vec3 to, float most_metres) {
  const vec3 gap = to - from;
  const float distance = glm::length(gap);
  if (distance <= most_metres || distance <= 0) {
    return to;
  }
  return from + gap * (most_metres / distance);
}

}  // namespace

void PhotonTransformViewTarget::on_attach() {
  m_StoredPosition = object().local_position();
  // This zero pose does not pull the target: while m_Distance and m_Angle are still 0, the frame
  // step moves it by nothing.
  m_NetworkPosition = vec3{0};
  m_NetworkRotation = engine::no_rotation;
}

void PhotonTransformViewTarget::on_enable() {
  m_firstTake = true;
}

void PhotonTransformViewTarget::on_update() {
  if (is_mine || target == nullptr) {
    return;
  }
  // Not scaled by the frame time: one tick's gap is closed in `serialisation_rate` frames.
  const vec3 from = m_UseLocal ? target->local_position() : target->position();
  // With a gap of 5 m the step is 0.5 m a frame, so the goal is reached in ten frames;
  // move_towards() then holds the target there without overshooting.
  const vec3 to = move_towards(from, m_NetworkPosition, m_Distance / serialisation_rate);
  const quat turned_from = m_UseLocal ? target->local_rotation() : target->rotation();
  const quat turned = rotate_towards(turned_from, m_NetworkRotation, m_Angle / serialisation_rate);
  if (m_UseLocal) {
    target->set_local_position(to);
    target->set_local_rotation(turned);
  } else {
    target->set_position(to);
    target->set_rotation(turned);
  }
}

void PhotonTransformViewTarget::write(bytes& out) {
  if (target == nullptr) {
    return;
  }
  record_writer writer;
  if (m_SynchronizePosition) {
    const vec3 now = m_UseLocal ? target->local_position() : target->position();
    // Must come before m_StoredPosition is overwritten, or the movement would be zero at every
    // tick.
    m_Direction = now - m_StoredPosition;
    m_StoredPosition = now;
    write_vec3(writer, now);
    write_vec3(writer, m_Direction);
  }
  if (m_SynchronizeRotation) {
    const quat now = m_UseLocal ? target->local_rotation() : target->rotation();
    writer(now.w, now.x, now.y, now.z);
  }
  if (m_SynchronizeScale) {
    write_vec3(writer, target->local_scale());
  }
  // Added at the end of `out`, in the order that read() expects: position, movement, rotation with
  // w first, scale.
  out.insert(out.end(), writer.data.begin(), writer.data.end());
}

bool PhotonTransformViewTarget::read(byte_view in, float lag_seconds) {
  if (target == nullptr) {
    return true;
  }
  // Everything is read and checked before any of it is applied.
  vec3 position{0};
  vec3 movement{0};
  std::optional<quat> rotation;
  vec3 scale{1};
  try {
    record_reader reader{in};
    if (m_SynchronizePosition) {
      position = read_vec3(reader);
      movement = read_vec3(reader);
    }
    if (m_SynchronizeRotation) {
      rotation = read_rotation(reader);
      if (!rotation) {
        return false;
      }
    }
    if (m_SynchronizeScale) {
      scale = read_vec3(reader);
    }
    // Bytes left over mean that the sender wrote other values than this side reads, so the numbers
    // read so far cannot be relied on.
    if (!reader.at_end()) {
      return false;
    }
  } catch (const record_error&) {
    return false;
  }
  const bool scale_ok = finite(scale) && glm::length(scale) < largest_scale;
  // Values that are not synchronised keep their defaults, which pass these tests.
  if (!sane_position(position) || !sane_position(movement) || !scale_ok ||
      !std::isfinite(lag_seconds)) {
    return false;
  }

  if (m_SynchronizePosition) {
    received_position = position;
    m_NetworkPosition = position;
    m_Direction = movement;
    const vec3 now = m_UseLocal ? target->local_position() : target->position();
    if (m_firstTake) {
      m_UseLocal ? target->set_local_position(m_NetworkPosition)
                 : target->set_position(m_NetworkPosition);
      m_Distance = 0;
    } else {
      m_NetworkPosition += m_Direction * std::abs(lag_seconds);
      // Measured to the goal after the allowance for lag, so the frame step covers that part as
      // well.
      m_Distance = glm::distance(now, m_NetworkPosition);
    }
  }
  if (m_SynchronizeRotation) {
    m_NetworkRotation = *rotation;
    if (m_firstTake) {
      m_Angle = 0;
      m_UseLocal ? target->set_local_rotation(m_NetworkRotation)
                 : target->set_rotation(m_NetworkRotation);
    } else {
      const quat now = m_UseLocal ? target->local_rotation() : target->rotation();
      m_Angle = angle_between(now, m_NetworkRotation);
    }
  }
  if (m_SynchronizeScale) {
    target->set_local_scale(scale);
  }
  m_firstTake = false;
  return true;
}

}  // namespace kelvara
