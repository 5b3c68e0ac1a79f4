#pragma once

#include <cstdint>

#include "framework/prelude.h"
#include "saves/records/record_stream.h"

namespace kelvara {

/// Carries the pose of a `target` from the game that owns the networked object to the other one,
/// where the target glides to each received pose over one serialisation period.
class PhotonTransformViewTarget : public component {
 public:
  /// Ticks a second; the frame step covers one tick's gap in this many frames.
  static constexpr float serialisation_rate = 10;

  float m_Distance = 0;  ///< Metres still to go, per tick.
  float m_Angle = 0;     ///< Degrees still to turn, per tick.
  vec3 m_Direction{0};   ///< Movement per tick, sent or received.
  vec3 m_NetworkPosition{0};
  /// The position as the last good tick sent it, before any allowance for its delay.
  vec3 received_position{0};
  vec3 m_StoredPosition{0};
  quat m_NetworkRotation = engine::no_rotation;
  /// Nothing is sent or applied while it is null.
  scene_object* target = nullptr;
  bool m_SynchronizePosition = true;
  bool m_SynchronizeRotation = true;
  bool m_SynchronizeScale = false;
  bool m_UseLocal = false;
  /// The next received pose is taken as it is.
  bool m_firstTake = true;
  /// This game owns the networked object: it sends, and its frame step does nothing.
  bool is_mine = false;

  void on_attach() override;
  void on_enable() override;
  void on_update() override;

  /// The owner's tick. Writes nothing without a target.
  void write(bytes& out);
  /// The receiver's tick. `lag_seconds` is how long ago the tick was sent. False when the values
  /// are cut short or not finite: then the pose stands as it was.
  bool read(byte_view in, float lag_seconds);
};

}  // namespace kelvara
