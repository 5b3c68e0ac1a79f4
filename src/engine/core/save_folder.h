#pragma once

#include <map>

#include "engine/core/files.h"
#include "engine/core/system.h"

namespace kelvara::engine {

/// The folder that holds the player's files, locked against a second game for as long as it is
/// open. Files are named by plain names; anything that could lead out of the folder is refused.
///
/// A change that spans several files is made inside a step: the step gathers every write, rename
/// and removal, and lands them together, so that a game killed at any instant comes back with all
/// of them or none. See `begin_step`.
class save_folder : public system {
 public:
  /// One change of several files. Moving it hands it on; only the outermost of nested steps lands.
  class step {
   public:
    step(step&& other) noexcept;
    step(const step&) = delete;
    step& operator=(const step&) = delete;
    step& operator=(step&&) = delete;
    /// A step left without `commit` or `discard` lands as if committed, so that an early return
    /// loses no save that was made before it.
    ~step();

    /// Lands everything gathered, as one change. A nested step hands its part to the one around
    /// it and succeeds. When the outermost fails, nothing of it is on the disk; what it gathered
    /// is kept, still seen by reads, and lands with the next change or write.
    [[nodiscard]] bool commit();
    /// Forgets what was gathered since this step began, also after a commit that failed: none of
    /// it lands. Does nothing after a commit that succeeded.
    void discard();

   private:
    friend class save_folder;
    enum class state { open, landed, failed, dropped };

    step(save_folder& folder, bool outermost);
    void close();

    save_folder* folder_;
    bool outermost_;
    state state_ = state::open;
    /// The changes gathered before this step began, which a discard goes back to.
    std::map<std::string, std::optional<bytes>, std::less<>> before_;
  };

  /// Makes the folder if need be, and finishes or drops a change that a kill interrupted. Throws,
  /// with a message for the player, when it cannot be opened or is in use.
  explicit save_folder(std::string path);
  /// A scratch folder that is removed afterwards.
  save_folder();
  ~save_folder() override;

  /// The game's folder within the user's data folder.
  static std::string default_path(std::string_view game_name);

  const std::string& path() const { return path_; }
  std::string path_of(std::string_view name) const;

  /// No save file of the game comes near this; a larger one is damage, and is not read.
  static constexpr std::uintmax_t most_file_bytes = 4U << 20U;

  /// Reads, inside a step or after one that failed, see the changes it holds.
  bool exists(std::string_view name) const;
  /// Nothing for a missing file, or one larger than `most_file_bytes`.
  std::optional<bytes> read(std::string_view name) const;
  std::vector<std::string> list(std::string_view suffix = {}) const;

  /// Each is atomic, and logs why it failed. Removing a file that is not there succeeds. Inside a
  /// step each only joins the step, and fails only for a name that is refused.
  [[nodiscard]] bool write(std::string_view name, std::span<const std::uint8_t> contents);
  [[nodiscard]] bool rename(std::string_view from, std::string_view to);
  [[nodiscard]] bool remove(std::string_view name);

  /// Begins a change of several files: see `step`.
  [[nodiscard]] step begin_step();
  bool in_step() const { return depth_ > 0; }
  /// Whether changes that failed to land wait in memory for the next change or write.
  bool has_waiting_changes() const { return depth_ == 0 && !pending_.empty(); }
  /// Counts the steps discarded: a writer that keeps what it last wrote must write again after
  /// one, since its last write may have been dropped.
  int discarded_steps() const { return discarded_; }

  /// Where a change in progress is written before its files are touched.
  static constexpr std::string_view journal_name = "changes.journal";

  /// Makes every later write, rename and removal fail with this errno, as a full disk (ENOSPC) or
  /// a read-only one (EROFS) would; 0 ends it. Tests use it where the disk itself cannot be made
  /// to fail.
  void simulate_fault(int error_number) { fault_ = error_number; }
  /// Lets this many more operations on the disk happen (a file written, renamed or deleted) and
  /// quietly skips every later one, as a game killed at that moment would; negative ends it. Tests
  /// then open the folder again to see what a restarted game finds.
  void simulate_kill_after(int operations) {
    operations_left_ = operations;
    killed_ = false;
  }
  /// Whether the simulated kill has skipped an operation.
  bool simulated_kill_struck() const { return killed_; }

 private:
  using change_set = std::map<std::string, std::optional<bytes>, std::less<>>;

  bool refused(std::string_view name, std::string_view verb) const;
  /// False for an operation that a simulated kill skips.
  bool alive();
  bool put(std::string_view name, std::span<const std::uint8_t> contents);
  bool unlink(std::string_view name);
  /// Joins the change in progress, and lands it at once outside a step.
  bool gather(std::string_view name, std::optional<bytes> contents);
  bool land();
  /// How many of the changes were made, in order, before one failed.
  std::size_t apply(const change_set& changes);
  void recover();

  std::string path_;
  int lock_ = -1;
  bool scratch_ = false;
  int fault_ = 0;
  int operations_left_ = -1;
  bool killed_ = false;
  int depth_ = 0;
  int discarded_ = 0;
  /// What steps have gathered and not yet landed: new contents, or nothing for a removal.
  change_set pending_;
};

}  // namespace kelvara::engine
