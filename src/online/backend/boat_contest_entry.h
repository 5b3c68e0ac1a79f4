#pragma once

#include <memory>
#include <optional>
#include <string>

#include "online/backend/zu_playfab_error.h"

namespace kelvara {

class boat_profile;

/// One entrant of a fetched boat-show page.
struct zu_playfab_boat_contest_entry {
  /// The entry's "best_boat" value.
  int total_votes = 0;
  /// Absent when the server knew no title player for the entrant.
  std::optional<std::string> player_title_id;
  /// Identifies the entry; a vote for this boat names it.
  std::string player_playfab_id;
  std::string player_display_name;
  /// Empty unless the boat's file was fetched and read.
  std::shared_ptr<boat_profile> boat;
  std::optional<zu_playfab_error> download_error;
};

/// The argument of the vote function.
struct kvr_boat_contest_cast_vote_request {
  std::string target_player_id;
};

/// The vote function's answer.
struct kvr_boat_contest_cast_vote_result {
  bool is_success = false;
  std::string error_message;
  zu_playfab_error::ERROR_CODE error_code = zu_playfab_error::ERROR_CODE::UNDEFINED;
};

/// The server functions that the game calls.
namespace KVR_CLOUD_SCRIPT_METHOD {
inline constexpr const char* BOAT_CONTEST_CAST_VOTE = "boat_contest_cast_vote";
}

}  // namespace kelvara
