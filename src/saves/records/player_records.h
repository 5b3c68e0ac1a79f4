#pragma once

#include "racing/rewards/achievement_state.h"
#include "saves/core_data.h"
#include "saves/records/record_stream.h"

// The player's three side files. A decoder gives nothing unless the whole record is there.
namespace kelvara {

/// One day of the journal.
struct journal_entry {
  engine::date_time date;
  std::vector<std::string> logs;

  bool operator==(const journal_entry&) const = default;
};

/// The core data as a file, so that the whole save can travel in a cloud backup.
bytes encode_backup(const core_data& data);
std::optional<core_data> decode_backup(byte_view data);

bytes encode_journal(const std::vector<journal_entry>& entries);
std::optional<std::vector<journal_entry>> decode_journal(byte_view data);

bytes encode_achievements(const std::vector<achievement_state>& states);
std::optional<std::vector<achievement_state>> decode_achievements(byte_view data);

}  // namespace kelvara
