#include "server/boat_entry.h"

#include "online/backend/zu_playfab.h"
#include "saves/records/boat_record.h"

namespace kelvara::server {

bool is_boat_entry(std::string_view file) {
  // Unpacked and read by the same code that reads an entry in the game.
  const engine::bytes archive(file.begin(), file.end());
  const auto record =
      zu_playfab::unzip_in_memory(zu_playfab::_boat_contest_zip_entry_file_name, archive);
  if (!record) {
    return false;
  }
  const auto boat = decode_boat(*record);
  return boat && !impossible_in_record(*boat);
}

}  // namespace kelvara::server
