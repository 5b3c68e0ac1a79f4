// The request wrappers: every call that the rest of the game makes to the backend.
#include "engine/core/log.h"
#include "online/backend/zu_playfab.h"
#include "online/statistics/statistic_config.h"

namespace kelvara {
namespace {

using code = zu_playfab_error::ERROR_CODE;

/// UTF-16 code units of a UTF-8 text: characters beyond the basic plane count twice.
std::size_t utf16_length(const std::string& text) {
  std::size_t units = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes of the form 10xxxxxx continue a character and add nothing; the lead byte alone is
    // counted.
    if ((byte & 0xC0) != 0x80) {
      // A lead byte of 0xF0 or more opens a four-byte character, which takes a surrogate pair in
      // UTF-16. The bytes C3 A9 count 1, and F0 9F 98 80 count 2.
      units += byte >= 0xF0 ? 2 : 1;
    }
  }
  return units;
}

}  // namespace

void zu_playfab::update_username(
    const std::string& new_username,
    zu_playfab_callback<protocol::update_display_name_result> on_complete) {
  // The checks run from sign-in to pending request to the name itself, and the first that fails
  // decides the code. These refusals reach the callback before the method returns.
  if (!playfab_is_logged_in()) {
    tell_error(on_complete, code::NOT_SIGNED_IN);
    return;
  }
  if (_running_username_update) {
    tell_error(on_complete, code::IDENTICAL_REQUEST_ALREADY_PENDING);
    return;
  }
  const std::size_t length = utf16_length(new_username);
  // Needed beside the length test, since a run of spaces can be long enough to pass it.
  const bool is_blank = new_username.find_first_not_of(" \t\r\n") == std::string::npos;
  if (is_blank || length < static_cast<std::size_t>(protocol::display_name_min) ||
      length > static_cast<std::size_t>(protocol::display_name_max)) {
    // The numbers in this text are written out and do not follow display_name_min and
    // display_name_max, so change them together.
    tell_error(on_complete, code::INVALID_PARAMETERS,
               "Username must not be blank and must be between 3 and 25 characters.");
    return;
  }
  // Set before the request goes out, so that a second call made before the answer is refused.
  _running_username_update = true;
  backend()->update_display_name(
      {new_username},
      while_alive([this, done = pass_on(std::move(on_complete))](auto result, auto error) mutable {
        // Cleared before done runs, so the callback can ask for another name at once and is not
        // told that a request is pending.
        _running_username_update = false;
        done(std::move(result), std::move(error));
      }));
}

void zu_playfab::get_leaderboard(const std::string& statistic_name, int start_position,
                                 int max_row_count,
                                 zu_playfab_callback<protocol::leaderboard_result> on_complete) {
  // backend() is dereferenced below without a test, so being signed in has to imply that a backend
  // exists. The other requests rest on the same rule.
  if (!playfab_is_logged_in()) {
    tell_error(on_complete, code::NOT_SIGNED_IN);
    return;
  }
  // The reply made by pass_on holds the callback and not this object, and no running state has to
  // be undone when it comes.
  backend()->get_leaderboard({statistic_name, start_position, max_row_count},
                             pass_on(std::move(on_complete)));
}

void zu_playfab::get_leaderboard_around_player(
    const std::string& statistic_name, const std::string& master_player_id, int max_row_count,
    zu_playfab_callback<protocol::leaderboard_result> on_complete) {
  if (!playfab_is_logged_in()) {
    tell_error(on_complete, code::NOT_SIGNED_IN);
    return;
  }
  backend()->get_leaderboard_around_player({statistic_name, master_player_id, max_row_count},
                                           pass_on(std::move(on_complete)));
}

void zu_playfab::update_statistics(std::vector<protocol::statistic_update> statistics,
                                   zu_playfab_callback<protocol::empty_result> on_complete) {
  if (!playfab_is_logged_in()) {
    tell_error(on_complete, code::NOT_SIGNED_IN);
    return;
  }
  // The outer braces build the request around the moved list.
  backend()->update_statistics({std::move(statistics)}, pass_on(std::move(on_complete)));
}

void zu_playfab::update_single_statistic(protocol::statistic_update statistic,
                                         zu_playfab_callback<protocol::empty_result> on_complete) {
  // Builds a list of one and leaves the sign-in check to update_statistics.
  update_statistics({std::move(statistic)}, std::move(on_complete));
}

void zu_playfab::consume_item(const std::string& item_instance_id, int count,
                              zu_playfab_callback<protocol::consume_item_result> on_complete) {
  if (!playfab_is_logged_in()) {
    tell_error(on_complete, code::NOT_SIGNED_IN);
    return;
  }
  // An item is not consumed while an inventory update runs, as the two would touch the same items.
  if (_running_inventory_update) {
    tell_error(on_complete, code::CONFLICTING_REQUEST_IN_PROGRESS);
    return;
  }
  // A count and not a flag, because consumptions may overlap: two calls make it 2, and the first
  // answer brings it back to 1.
  ++_running_item_consumption;
  backend()->consume_item(
      {item_instance_id, count},
      while_alive([this, done = pass_on(std::move(on_complete))](auto result, auto error) mutable {
        // Lowered on success and on failure alike, and before done, so the callback already sees
        // the new count.
        --_running_item_consumption;
        done(std::move(result), std::move(error));
      }));
}

void zu_playfab::execute_cloud_script(
    const std::string& function_name, const std::string& argument,
    zu_playfab_callback<protocol::execute_function_result> on_complete) {
  if (!playfab_is_logged_in()) {
    tell_error(on_complete, code::NOT_SIGNED_IN);
    return;
  }
  protocol::execute_function_request request;
  request.function_name = function_name;
  request.function_parameter = argument;
  request.generate_play_stream_event = true;
  // Pins the call to the revision named by cloud_script_revision.
  request.specific_revision = cloud_script_revision;
  backend()->execute_function(request, [done = std::move(on_complete)](auto result, auto error) {
    // pass_on is not used here because a script can fail inside a call that itself succeeded, so
    // the test for an empty callback is repeated by hand.
    if (!done) {
      return;
    }
    if (error) {
      done(std::nullopt, zu_playfab_error::of_service(std::move(*error)));
    } else if (result->error) {
      // The call went through but the script reported an error. The callback gets the script's
      // message and stack trace under a code of the game's own, and playfab_error stays empty.
      done(std::nullopt, zu_playfab_error::of_code(code::INNER_CLOUD_SCRIPT_ERROR,
                                                   "Playfab Error: " + result->error->message +
                                                       "\n" + result->error->stack_trace));
    } else {
      done(std::move(result), std::nullopt);
    }
  });
}

void zu_playfab::get_title_player_entity_keys(
    std::vector<std::string> master_player_ids,
    zu_playfab_callback<protocol::title_players_result> on_complete) {
  if (!playfab_is_logged_in()) {
    tell_error(on_complete, code::NOT_SIGNED_IN);
    return;
  }
  backend()->get_title_players({std::move(master_player_ids)}, pass_on(std::move(on_complete)));
}

void kvr_playfab_statistic_config::post_defaults(
    zu_playfab& playfab, const std::optional<std::vector<protocol::statistic_value>>& statistics) {
  // No list means the player's statistics are unknown, so nothing is written. An empty list is
  // different: it goes on to missing_defaults.
  if (!statistics) {
    return;
  }
  std::vector<protocol::statistic_update> updates = missing_defaults(*statistics);
  if (updates.empty()) {
    return;
  }
  // Nobody waits for this write, so a failure is logged and goes no further. Being signed out also
  // arrives here, as NOT_SIGNED_IN.
  playfab.update_statistics(std::move(updates), [](auto, auto error) {
    if (error) {
      log_call_failure(*error, "Playfab Error: Writing default statistics failed.");
    }
  });
}

}  // namespace kelvara
