#pragma once

// The names of a match's shared properties. Both games must spell them alike, so they live here
// and nowhere else.
namespace kelvara {

/// Room properties of any room.
struct PHOTON_room {
  /// 32-bit integer: the shared start stamp, in server milliseconds.
  static constexpr const char* SYNC_server_time = "SYNC_server_time";
};

/// Room properties that step both players through one race. The flags are booleans.
struct PHOTON_game_room {
  /// Bytes: the host's `network_room_settings_profile` (level and weather).
  static constexpr const char* DATA_room = "DATA_room";
  static constexpr const char* SYNC_level_loaded = "SYNC_level_loaded";
  static constexpr const char* SYNC_race_start = "SYNC_race_start";
  static constexpr const char* SYNC_countdown_ready = "SYNC_countdown_ready";
  static constexpr const char* SYNC_race_over = "SYNC_race_over";
};

/// Player properties: each player writes their own.
struct PHOTON_game_player {
  static constexpr const char* DATA_boat = "DATA_boat";
  static constexpr const char* DATA_settings = "DATA_settings";
  static constexpr const char* DATA_timeblock_drag = "DATA_timeblock_drag";
  static constexpr const char* SYNC_level_loaded = "SYNC_location_loaded";
  static constexpr const char* SYNC_race_start = "SYNC_race_start";
  static constexpr const char* SYNC_countdown_ready = "SYNC_countdown_ready";
  static constexpr const char* SYNC_race_over = "SYNC_race_over";
  static constexpr const char* FLAG_disqualified = "FLAG_disqualified";
};

/// Lobby properties of a public room.
inline constexpr const char* RANK_PROP_KEY = "C0";
inline constexpr const char* LICENSE_PROP_KEY = "C1";

}  // namespace kelvara
