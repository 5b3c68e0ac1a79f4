#pragma once

#include <optional>
#include <string_view>

#include "saves/records/event_record.h"

namespace kelvara {

/// The file of an event that runs over several rounds. It is written with the settlement of each
/// round, inside that round's save step, and removed in the step that ends the event, so that the
/// file and the player's pay always tell the same story. The entry fee is also kept in the core
/// data, to come back should the file be lost.
namespace running_event {

inline constexpr std::string_view file_name = "event.pb";

/// Joins the save step in progress (which alone can fail); the core data, which holds the fee, has
/// to be saved in the same step.
void save(const event_record& event);
/// The same, for an event that is over or left.
void forget();
bool exists();

/// The event that a game closed in the middle of, if there was one. A file that cannot be read is
/// set aside, and a fee whose event is gone comes back: both are told.
std::optional<event_record> load();
/// For an event that was read but cannot go on here (its boat or its lake is gone): the file is
/// set aside and the fee comes back, with `why` told.
void give_up(std::string_view why);

}  // namespace running_event
}  // namespace kelvara
