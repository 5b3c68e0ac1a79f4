#pragma once

#include "boat_model/boat_profile.h"
#include "saves/records/record_stream.h"

namespace kelvara {

/// A stored curve with more points than this voids its tuning setup.
inline constexpr int most_curve_points = 9;

/// A whole boat, as its file holds it and as other players receive it.
bytes encode_boat(const boat_profile& boat);

/// The boat is not yet linked to its model, nor its parts resolved. Nothing for bytes that end
/// inside a value (a record from before the levels ends whole before them), or that go on after
/// the record when it is not from a newer version.
std::optional<boat_profile> decode_boat(byte_view data);

/// What in a decoded record no boat of the game could hold (a number out of its range, an
/// enumeration that names nothing), as a reason for the log; nothing when it could be a boat. The
/// parts and the model are the catalogue's to judge.
std::optional<std::string> impossible_in_record(const boat_profile& boat);

/// Whether a later version of the game wrote the record: this one reads what it knows of it, and
/// must never write its file.
bool is_from_newer_version(const boat_profile& boat);

/// Falls back to setup A wherever a stored index names no setup.
void repair_setup_indexes(boat_profile& boat);

}  // namespace kelvara
