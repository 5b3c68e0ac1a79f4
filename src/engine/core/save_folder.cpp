/*
 * Keeps a game's files in one locked folder and lets several changes reach the disk as a whole.
 * Outside a step, a write, removal or rename goes straight to the disk; inside one it gathers in
 * pending_, which reads consult first. When the outermost step commits, land writes all of
 * pending_ to a journal, applies it to the files and deletes the journal. A journal still there at
 * the next start is finished by recover. If landing fails, pending_ stays, so the game goes on
 * seeing its changes until they land or the step is discarded.
 */
#include "engine/core/save_folder.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/core/log.h"

namespace kelvara::engine {
namespace {

namespace fs = std::filesystem;

// Names are joined to the folder's path as they are, so a separator or a dot name could lead out
// of the folder.
bool is_plain_name(std::string_view name) {
  // The explicit length keeps the NUL in the set; without it the literal would end there. A NUL in
  // a name would cut the path short in the system calls.
  constexpr std::string_view separators{"/\\\0", 3};
  if (name.empty() || name == "." || name == ".." || name.find_first_of(separators) != name.npos) {
    log::error("'{}' is not a name for a save file.", name);
    return false;
  }
  return true;
}

constexpr std::array<std::uint8_t, 4> journal_magic{'K', 'V', 'J', '1'};
constexpr std::string_view draft_suffix = ".partial";

// Testing the prefix also covers the journal's draft, so callers can neither write nor list either
// one.
bool is_journal(std::string_view name) {
  return name.starts_with(save_folder::journal_name);
}

// The 64-bit FNV-1a hash.
std::uint64_t checksum(std::span<const std::uint8_t> data) {
  std::uint64_t hash = 0xcbf29ce484222325;
  for (const std::uint8_t byte : data) {
    hash = (hash ^ byte) * 0x100000001b3;
  }
  return hash;
}

// Lowest byte first, whatever the machine: 258 in 4 bytes is 2, 1, 0, 0.
void put_number(bytes& out, std::uint64_t value, int size) {
  for (int i = 0; i < size; ++i) {
    out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }
}

/// The magic, the count of files, then each file's name, whether it stays, and its contents, and
/// last a checksum of all that.
template <typename Changes>
bytes encode_journal(const Changes& changes) {
  // Removing a file named "a" takes 22 bytes: 4 of magic, 4 of count, 4 of name size, 1 of name, 1
  // for the flag and 8 of checksum.
  bytes out{journal_magic.begin(), journal_magic.end()};
  put_number(out, changes.size(), 4);
  for (const auto& [name, contents] : changes) {
    put_number(out, name.size(), 4);
    out.insert(out.end(), name.begin(), name.end());
    out.push_back(contents ? 1 : 0);
    if (contents) {
      put_number(out, contents->size(), 4);
      out.insert(out.end(), contents->begin(), contents->end());
    }
  }
  // The sum is taken before put_number appends to `out`, so it covers everything but itself.
  put_number(out, checksum(out), 8);
  return out;
}

struct journal_reader {
  std::span<const std::uint8_t> data;
  std::size_t at = 0;

  std::optional<std::uint64_t> number(std::size_t size) {
    // `at` never passes the end, so the subtraction cannot wrap, whereas at + size could with a
    // size read from a file.
    if (data.size() - at < size) {
      return std::nullopt;
    }
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i) {
      value |= std::uint64_t{data[at + i]} << (8 * i);
    }
    at += size;
    return value;
  }

  std::optional<std::span<const std::uint8_t>> span(std::size_t size) {
    if (data.size() - at < size) {
      return std::nullopt;
    }
    at += size;
    return data.subspan(at - size, size);
  }
};

/// Nothing unless the whole journal is there and sound.
template <typename Changes>
std::optional<Changes> decode_journal(std::span<const std::uint8_t> data) {
  constexpr std::size_t sum_size = 8;
  // At least 16 bytes are needed; anything shorter would make the subtraction of sum_size below
  // meaningless.
  if (data.size() < journal_magic.size() + 4 + sum_size ||
      !std::equal(journal_magic.begin(), journal_magic.end(), data.begin())) {
    return std::nullopt;
  }
  const auto body = data.first(data.size() - sum_size);
  journal_reader sum{data.subspan(body.size())};
  if (sum.number(sum_size) != checksum(body)) {
    return std::nullopt;
  }
  journal_reader in{body, journal_magic.size()};
  Changes changes;
  // The count needs no check of its own: one that is too high runs out of data and fails, and one
  // that is too low leaves bytes over, which the test after the loop rejects.
  for (auto count = in.number(4).value_or(0); count > 0; --count) {
    const auto name_size = in.number(4);
    const auto name = name_size ? in.span(*name_size) : std::nullopt;
    const auto stays = in.number(1);
    if (!name || !stays) {
      return std::nullopt;
    }
    std::optional<bytes> contents;
    if (*stays != 0) {
      const auto size = in.number(4);
      const auto kept = size ? in.span(*size) : std::nullopt;
      if (!kept) {
        return std::nullopt;
      }
      contents.emplace(kept->begin(), kept->end());
    }
    changes[to_text(*name)] = std::move(contents);
  }
  if (in.at != body.size()) {
    return std::nullopt;
  }
  // These names become paths when the change is applied, so they must meet the same rules as those
  // given to write and remove.
  for (const auto& [name, contents] : changes) {
    if (!is_plain_name(name) || is_journal(name)) {
      return std::nullopt;
    }
  }
  return changes;
}

std::string make_scratch_folder() {
  std::string path = fs::temp_directory_path() / "kelvara-XXXXXX";
  // mkdtemp puts the folder's real name over the X's in this very string.
  if (::mkdtemp(path.data()) == nullptr) {
    throw std::runtime_error{fmt::format("Cannot make {}: {}.", path, std::strerror(errno))};
  }
  return path;
}

}  // namespace

save_folder::save_folder(std::string path) : path_(std::move(path)) {
  std::error_code not_made;
  // A failure here is not yet an error, as the folder may be usable anyway; opening it decides,
  // and not_made then gives the better reason.
  fs::create_directories(path_, not_made);
  // The folder itself carries the lock, so a read-only one can be locked too.
  lock_ = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (lock_ < 0) {
    throw std::runtime_error{fmt::format("Cannot open the save folder {}: {}.", path_,
                                         not_made ? not_made.message() : std::strerror(errno))};
  }
  // Only a lock held elsewhere stops the start. Any other failure to lock is let through, and the
  // folder is used without one.
  if (::flock(lock_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    ::close(lock_);
    throw std::runtime_error{fmt::format(
        "Another game is using the save folder {}. Close it, or choose another folder.", path_)};
  }
  // Comes after the lock, because it may rewrite files that another game would be using.
  recover();
}

save_folder::save_folder() : save_folder(make_scratch_folder()) {
  scratch_ = true;
}

// Closing the descriptor also gives up the lock.
save_folder::~save_folder() {
  ::close(lock_);
  if (scratch_) {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
}

std::string save_folder::default_path(std::string_view game_name) {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data != '\0') {
    return fs::path{data} / game_name;
  }
  const char* home = std::getenv("HOME");
  return fs::path{home != nullptr ? home : "."} / ".local/share" / game_name;
}

std::string save_folder::path_of(std::string_view name) const {
  return fmt::format("{}/{}", path_, name);
}

bool save_folder::exists(std::string_view name) const {
  if (!is_plain_name(name)) {
    return false;
  }
  // A pending entry without contents is a removal, so the file counts as gone even while it is
  // still on the disk.
  if (const auto found = pending_.find(name); found != pending_.end()) {
    return found->second.has_value();
  }
  return ::access(path_of(name).c_str(), F_OK) == 0;
}

std::optional<bytes> save_folder::read(std::string_view name) const {
  if (!is_plain_name(name)) {
    return std::nullopt;
  }
  if (const auto found = pending_.find(name); found != pending_.end()) {
    return found->second;
  }
  return read_file(path_of(name), most_file_bytes);
}

std::vector<std::string> save_folder::list(std::string_view suffix) const {
  // The set gives sorted names and merges a file that is both on the disk and pending.
  std::set<std::string> names;
  for (std::string& name : list_folder(path_, suffix)) {
    if (!is_journal(name)) {
      names.insert(std::move(name));
    }
  }
  for (const auto& [name, contents] : pending_) {
    if (!name.ends_with(suffix)) {
      continue;
    }
    if (contents) {
      names.insert(name);
    } else {
      names.erase(name);
    }
  }
  return {names.begin(), names.end()};
}

bool save_folder::refused(std::string_view name, std::string_view verb) const {
  if (fault_ != 0) {
    log::error("Could not {} {}: {}", verb, path_of(name), std::strerror(fault_));
    errno = fault_;  // as the failing call would leave it
  }
  return fault_ != 0;
}

// A negative count means no limit. With 2 left, two operations run; the third and later ones set
// killed_ and are skipped.
bool save_folder::alive() {
  if (operations_left_ < 0) {
    return true;
  }
  if (operations_left_ == 0) {
    killed_ = true;
    return false;
  }
  --operations_left_;
  return true;
}

bool save_folder::put(std::string_view name, std::span<const std::uint8_t> contents) {
  if (refused(name, "write")) {
    return false;
  }
  // Past the limit the write is skipped yet reported as done, so the caller carries on as if it
  // had worked.
  return !alive() || replace_file(path_of(name), contents);
}

bool save_folder::unlink(std::string_view name) {
  if (refused(name, "delete")) {
    return false;
  }
  if (!alive()) {
    return true;
  }
  // A file that is already gone counts as deleted, which lets an interrupted change be applied
  // twice.
  if (::unlink(path_of(name).c_str()) != 0 && errno != ENOENT) {
    log::error("Could not delete {}: {}", path_of(name), std::strerror(errno));
    return false;
  }
  ::fsync(lock_);
  return true;
}

bool save_folder::write(std::string_view name, std::span<const std::uint8_t> contents) {
  if (!is_plain_name(name) || is_journal(name)) {
    return false;
  }
  // Leftovers of a change that failed to land also send the write through pending_. Written
  // directly, it would be hidden by an older pending entry of the same name, and later overwritten
  // by it.
  if (depth_ == 0 && pending_.empty()) {
    return put(name, contents);
  }
  return gather(name, bytes{contents.begin(), contents.end()});
}

bool save_folder::remove(std::string_view name) {
  if (!is_plain_name(name) || is_journal(name)) {
    return false;
  }
  if (depth_ == 0 && pending_.empty()) {
    return unlink(name);
  }
  return gather(name, std::nullopt);
}

bool save_folder::rename(std::string_view from, std::string_view to) {
  if (!is_plain_name(from) || !is_plain_name(to) || is_journal(from) || is_journal(to)) {
    return false;
  }
  if (depth_ > 0 || !pending_.empty()) {
    // Within a change, a rename is the contents written under the new name and the old one gone.
    std::optional<bytes> contents = read(from);
    if (!contents) {
      log::error("Could not rename {} to {}: it is not there.", path_of(from), to);
      return false;
    }
    // Set without gather, which outside a step would land the new name before the old one is
    // marked as gone.
    pending_[std::string{to}] = std::move(contents);
    return gather(from, std::nullopt);
  }
  if (refused(from, "rename")) {
    return false;
  }
  if (!alive()) {
    return true;
  }
  if (::rename(path_of(from).c_str(), path_of(to).c_str()) != 0) {
    log::error("Could not rename {} to {}: {}", path_of(from), to, std::strerror(errno));
    return false;
  }
  ::fsync(lock_);
  return true;
}

// Outside a step the change lands at once, along with whatever an earlier failure left pending.
bool save_folder::gather(std::string_view name, std::optional<bytes> contents) {
  pending_.insert_or_assign(std::string{name}, std::move(contents));
  return depth_ > 0 || land();
}

save_folder::step save_folder::begin_step() {
  ++depth_;
  // Only the step that raises the depth from 0 to 1 lands the change; inner ones merely add to it.
  return step{*this, depth_ == 1};
}

// The journal makes the change whole: once it is on the disk, the next start finishes the change
// whatever happens to the files after; before that, none of them has been touched.
bool save_folder::land() {
  if (pending_.empty()) {
    return true;
  }
  change_set before;
  for (const auto& [name, contents] : pending_) {
    // Read from the disk, since read() would return the pending contents. A file that does not
    // exist yet gets no contents, so undoing its creation deletes it.
    before.emplace(name, read_file(path_of(name)));
  }
  // If this fails no file has been touched, and pending_ is kept for another try.
  if (!put(journal_name, encode_journal(pending_))) {
    log::error("A change of {} files could not be saved.", pending_.size());
    return false;
  }
  if (const std::size_t done = apply(pending_); done < pending_.size()) {
    // A file that cannot be replaced (a folder in its way, say): the ones already replaced get
    // their old contents back, and the journal goes, so that the next start does not finish it.
    change_set undo;
    // apply stops at its first failure, so the first `done` entries are the replaced ones: if the
    // second of three files fails, only the first is put back.
    auto replaced = pending_.begin();
    for (std::size_t i = 0; i < done; ++i, ++replaced) {
      undo.insert(before.extract(replaced->first));
    }
    // The journal is deleted only after a complete undo. Without it, files left half changed could
    // not be completed at the next start.
    if (apply(undo) < undo.size() || !unlink(journal_name)) {
      log::error("A change that failed could not be undone; the next start finishes it.");
    }
    log::error("A change of {} files could not be saved.", pending_.size());
    return false;
  }
  // Every file now holds its new contents, so a journal that cannot be deleted costs only a
  // repeat.
  pending_.clear();
  if (!unlink(journal_name)) {
    log::warning("The finished change stays in {} and is done again at the next start.",
                 journal_name);
  }
  return true;
}

// Returns how many entries were done, in the map's order; fewer than its size means the next one
// failed.
std::size_t save_folder::apply(const change_set& changes) {
  std::size_t done = 0;
  for (const auto& [name, contents] : changes) {
    if (!(contents ? put(name, *contents) : unlink(name))) {
      break;
    }
    ++done;
  }
  return done;
}

// A complete journal is a change the game was killed in the middle of: it is finished. One that
// is cut short or damaged was never begun on the files, and goes.
void save_folder::recover() {
  const std::string draft = fmt::format("{}{}", journal_name, draft_suffix);
  ::unlink(path_of(draft).c_str());
  const std::optional<bytes> journal = read_file(path_of(journal_name));
  if (!journal) {
    return;
  }
  std::optional<change_set> changes = decode_journal<change_set>(*journal);
  if (!changes) {
    log::warning("An unfinished change in {} cannot be read and is dropped.",
                 path_of(journal_name));
    ::unlink(path_of(journal_name).c_str());
    ::fsync(lock_);
    return;
  }
  log::message("Finishing a change of {} files that was interrupted.", changes->size());
  // Files finished before the interruption are simply done again, which changes nothing: an entry
  // holds whole contents or a removal.
  if (apply(*changes) < changes->size()) {
    // The game sees the finished change all the same, and its next save tries again.
    log::error("The interrupted change cannot be finished yet.");
    pending_ = std::move(*changes);
    return;
  }
  ::unlink(path_of(journal_name).c_str());
  ::fsync(lock_);
}

// The copy of pending_ includes what outer steps have gathered so far, so discarding an inner step
// takes back only what came after it began.
save_folder::step::step(save_folder& folder, bool outermost)
    : folder_(&folder), outermost_(outermost), before_(folder.pending_) {}

save_folder::step::step(step&& other) noexcept
    : folder_(other.folder_),
      outermost_(other.outermost_),
      state_(std::exchange(other.state_, state::dropped)),
      before_(std::move(other.before_)) {}

// A step left open is committed, not dropped, and the result is lost: call commit to learn of a
// failure, or discard to give the change up.
save_folder::step::~step() {
  if (state_ == state::open) {
    (void)commit();
  }
}

bool save_folder::step::commit() {
  if (state_ != state::open) {
    // A repeated call reports the first outcome and does not try to land again.
    return state_ == state::landed;
  }
  close();
  // For an inner step, landed means only that its changes joined the outer one; they reach the
  // disk when the outermost step commits.
  state_ = !outermost_ || folder_->land() ? state::landed : state::failed;
  return state_ == state::landed;
}

void save_folder::step::discard() {
  if (state_ == state::open) {
    close();
  }
  // A failed step can still be discarded, since its changes are still pending. A landed one is
  // left as it is, though discarding the outer step also drops what an inner one added.
  if (state_ == state::open || state_ == state::failed) {
    folder_->pending_ = std::move(before_);
    ++folder_->discarded_;
  }
  state_ = state::dropped;
}

void save_folder::step::close() {
  --folder_->depth_;
}

}  // namespace kelvara::engine
