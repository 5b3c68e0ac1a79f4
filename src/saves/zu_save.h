#pragma once

#include "boat_model/payout.h"
#include "framework/prelude.h"
#include "saves/core_data.h"
#include "saves/records/player_records.h"

namespace kelvara {

/// The player's core data, kept in the preference store. Every price and reward passes through it.
class zu_save : public component, public core_data {
 public:
  /// At the game's close, saves that could not land are tried once more, in the room kept for a
  /// race's result if need be.
  ~zu_save() override;

  /// Gives a folder without any progress its defaults. A copy that was damaged is told.
  void load_core_data();
  /// A failure is logged and told to the player, once until a save succeeds again; the values
  /// stay in memory and go out with the next save.
  bool save_core_data();

  /// Whether the player can pay. With `prompt`, a shortage is explained to them.
  bool check_payout(int value, payout_type type, bool prompt);
  bool check_payout(const payout& price, payout_type type, bool prompt);
  /// Takes the price without checking the balance, and saves.
  void process_payout(int value, payout_type type, int quantity = 1);
  void process_payout(const payout& price, payout_type type, int quantity = 1);
  /// Gives, or with a negative value takes, and saves.
  void add_currency(int value, payout_type type);
  /// The same without saving, for a reward that must be stored in one write with its cause.
  void credit(int value, payout_type type);

  void prompt_purchase_screen(bool blue_chip);

  /// Tells the player what happened to their save (a file set aside, say): at once when the game
  /// is up, else once it is, in order.
  void tell(std::string text);
  /// The game is up: what was held back is shown, and later notices go out at once.
  void tell_notices();

  // The journal and the achievements have a file each. A failed save is reported as above.
  void load_logs();
  bool save_logs();
  void load_achievements();
  bool save_achievements();

  // "backup.pb" exists only while a cloud backup is packed or unpacked.
  [[nodiscard]] bool MOBILE_write_backup();
  /// Changes nothing unless the whole file can be read.
  [[nodiscard]] bool MOBILE_load_backup();
  void MOBILE_delete_backup();
  void MOBILE_cloud_upload_success(engine::date_time timestamp);

  /// Tells the player when their progress stops reaching the disk; returns `saved`.
  bool report_save(bool saved);

  /// Newest first.
  std::vector<journal_entry> journal_list;
  /// In the order of the achievement list, which may be longer.
  std::vector<achievement_state> achievement_states;

 private:
  void load_default_core_data();
  /// Gives back the fee of a round whose result never reached the disk, or tells that it did.
  void settle_unsaved_round();
  /// Null for a type that cannot be spent.
  int* balance_of(payout_type type);

  bool failure_told_ = false;
  std::vector<std::string> notices_;
  bool notices_open_ = false;
};

}  // namespace kelvara
