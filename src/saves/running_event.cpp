/*
 * Keeps the event in progress in two places: the whole record in its own file, and the entry fee
 * with its currency in the core data. `save` sets both and `forget` clears both. `load` compares
 * them: a readable file gives the event, while a file that is missing with a fee on record, or
 * that cannot be decoded, leads to `refund`. `give_up` takes that same path for an event that did
 * load.
 */
#include "saves/running_event.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/save_folder.h"
#include "engine/core/world.h"
#include "framework/zu.h"
#include "saves/save_step.h"
#include "saves/set_aside.h"
#include "saves/zu_save.h"

namespace kelvara::running_event {
namespace {

engine::save_folder& folder() {
  return engine::the<engine::save_folder>();
}

zu_save& save_data() {
  return *zu::core->save;
}

std::string amount_of(int fee, payout_type currency) {
  switch (currency) {
    case payout_type::gold:
      return fmt::format("{} gems", fee);
    case payout_type::blue_chip:
      return fmt::format("{} blue chips", fee);
    // The currency comes back from the core data as a plain int, so a value that is none of the
    // known ones is worded as cash too.
    default:
      return fmt::format("${}", fee);
  }
}

/// Sets the file aside (when there is one) and gives the fee back, in one step.
void refund(std::string_view why) {
  zu_save& data = save_data();
  // Opened before the file is renamed, so that the rename and the core data with the returned fee
  // belong to the same step.
  save_step step;
  std::string kept;
  if (folder().exists(file_name)) {
    kept = set_aside_damaged(folder(), file_name).value_or("");
  }
  // Taking the fee and zeroing it in one go means that a second refund finds 0 and pays nothing.
  const int fee = std::exchange(data.running_event_fee, 0);
  const auto currency = static_cast<payout_type>(std::exchange(data.running_event_currency, 0));
  data.credit(fee, currency);
  data.save_core_data();
  step.commit();

  std::string text = fmt::format("{} The event starts over when you enter it again", why);
  text +=
      fee > 0 ? fmt::format(", and its entry fee of {} is back.", amount_of(fee, currency)) : ".";
  // Empty when there was no file or it could not be moved; the message then leaves out the kept
  // copy.
  if (!kept.empty()) {
    log::error("{} is kept aside as {}: {}", folder().path_of(file_name), kept, why);
    text += fmt::format(" The file is kept as {}.", kept);
  }
  data.tell(std::move(text));
}

}  // namespace

void save(const event_record& event) {
  save_data().running_event_fee = event.entry_fee;
  save_data().running_event_currency = static_cast<int>(event.entry_currency);
  static_cast<void>(folder().write(file_name, encode_event(event)));
}

bool exists() {
  return folder().exists(file_name);
}

void forget() {
  save_data().running_event_fee = 0;
  save_data().running_event_currency = 0;
  // Leaving when no file exists just clears the fee.
  if (exists()) {
    static_cast<void>(folder().remove(file_name));
  }
}

std::optional<event_record> load() {
  if (!folder().exists(file_name)) {
    // Only a file lost outside the game leaves a fee without its event.
    if (save_data().running_event_fee > 0) {
      refund("The event you were racing could not be found.");
    }
    return std::nullopt;
  }
  // A failed read becomes empty bytes, which are too short to hold a checksum, so it ends in the
  // same refund as a damaged file.
  if (auto event = decode_event(folder().read(file_name).value_or(bytes{}))) {
    return event;
  }
  refund("The event you were racing could not be read.");
  return std::nullopt;
}

void give_up(std::string_view why) {
  refund(why);
}

}  // namespace kelvara::running_event
