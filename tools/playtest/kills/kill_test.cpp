// The kill test: errands played by a second game process on one save folder, killed with SIGKILL
// just before a rename, deletion or sync of their own changes (mostly between two writes of one
// change) and now and then at a random moment, and each save that the restarted game finds
// compared, part by part, with the states from just before and just after the change.

#include <array>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <numeric>
#include <random>
#include <sstream>

#include <fcntl.h>
#include <fmt/format.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/text.h"
#include "engine/core/world.h"
#include "playtest/kills/saved_state.h"
#include "playtest/mode.h"

namespace kelvara::playtest {
namespace {

namespace fs = std::filesystem;
using clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

/// The errands in turn. Each is given the cash and the boats it needs before it begins, so each
/// runs as asked; levels and tuning are short errands with few writes, so they come up as often
/// as races. A restore, which needs a server, takes down the cloud save of a second folder.
constexpr std::array rotation{"race",  "level", "buy",    "tune", "restore",  "race",
                              "store", "level", "race",   "tune", "retrieve", "part",
                              "race",  "level", "repair", "tune", "race",     "sell"};
/// One kill in this many lands at a random moment of the errand, for the moments inside an
/// operation (a file half written); the others land at a stop, just before a rename, deletion or
/// sync of the errand's own changes.
constexpr int random_kill_one_in = 6;
/// Of the kills at a stop, this many in four are drawn from the stops between two writes of one
/// change, where a change that is not saved in one step shows.
constexpr int between_writes_in_four = 3;

std::string own_program() {
  return fs::read_symlink("/proc/self/exe");
}

/// One run of the errand mode on a folder, with its standard output on a pipe.
class errand_process {
 public:
  errand_process(const std::string& folder, std::uint64_t seed, const std::string& action,
                 const std::string& server = {}) {
    int pipe_ends[2];
    if (::pipe2(pipe_ends, O_CLOEXEC) != 0) {
      throw std::runtime_error("No pipe for the errand.");
    }
    const std::string program = own_program();
    const std::string seed_text = std::to_string(seed);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(pipe_ends[1], STDOUT_FILENO);
      const int quiet = ::open("/dev/null", O_WRONLY);
      ::dup2(quiet, STDERR_FILENO);
      if (server.empty()) {
        ::execl(program.c_str(), program.c_str(), "--save-dir", folder.c_str(), "--seed",
                seed_text.c_str(), "errand", action.c_str(), nullptr);
      } else {
        ::execl(program.c_str(), program.c_str(), "--save-dir", folder.c_str(), "--seed",
                seed_text.c_str(), "--server", server.c_str(), "errand", action.c_str(), nullptr);
      }
      ::_exit(127);
    }
    ::close(pipe_ends[1]);
    output_ = pipe_ends[0];
  }
  errand_process(const errand_process&) = delete;
  errand_process& operator=(const errand_process&) = delete;
  ~errand_process() {
    if (pid_ > 0) {
      kill();
    }
    ::close(output_);
  }

  int output() const { return output_; }
  pid_t pid() const { return pid_; }

  /// The lines that have come whole since the last call; false once the output has ended.
  bool read_lines(std::vector<std::string>& lines) {
    char chunk[65536];
    const ssize_t got = ::read(output_, chunk, sizeof chunk);
    if (got <= 0) {
      return false;
    }
    partial_.append(chunk, static_cast<std::size_t>(got));
    for (std::size_t end; (end = partial_.find('\n')) != std::string::npos;) {
      lines.push_back(partial_.substr(0, end));
      partial_.erase(0, end + 1);
    }
    return true;
  }

  void kill() {
    ::kill(pid_, SIGKILL);
    wait();
  }

  /// The exit status, or 128 and the signal.
  int wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
  }

 private:
  pid_t pid_ = -1;
  int output_ = -1;
  std::string partial_;
};

/// A rename, deletion or sync that an errand was about to make, and how many states at rest it
/// had printed before.
struct disk_stop {
  std::string op;
  std::string file;
  std::size_t rests_before = 0;

  bool writes() const { return op != "sync"; }
  bool operator==(const disk_stop&) const = default;
};

/// What an errand printed: the errand that really ran, its states at rest, its stops and its last
/// line.
struct errand_result {
  std::string errand;
  std::vector<json> rests;
  std::vector<disk_stop> stops;
  json last;
  /// From its first state at rest to its end.
  milliseconds took{0};
};

void take_lines(std::vector<std::string>& lines, errand_result& result) {
  for (const std::string& line : lines) {
    const json value = json::parse(line, nullptr, false);
    if (value.contains("rest")) {
      result.rests.push_back(value["rest"]);
    } else if (value.contains("errand")) {
      result.errand = value["errand"];
    } else if (value.contains("stop")) {
      result.stops.push_back({value["op"], value["file"], result.rests.size()});
    } else if (value.contains("ok")) {
      result.last = value;
    }
  }
  lines.clear();
}

errand_result play_through(const std::string& folder, std::uint64_t seed, const std::string& action,
                           const std::string& server = {}) {
  errand_process process{folder, seed, action, server};
  errand_result result;
  std::optional<clock::time_point> rested;
  std::vector<std::string> lines;
  while (process.read_lines(lines)) {
    take_lines(lines, result);
    if (!rested && !result.rests.empty()) {
      rested = clock::now();
    }
  }
  process.wait();
  take_lines(lines, result);
  result.took =
      std::chrono::duration_cast<milliseconds>(clock::now() - rested.value_or(clock::now()));
  return result;
}

json stops_of(const errand_result& errand) {
  json stops = json::array();
  for (const disk_stop& stop : errand.stops) {
    stops.push_back(fmt::format("{} {} {}", stop.rests_before, stop.op, stop.file));
  }
  return stops;
}

/// Whether the errand, killed just before `stop`, had made a write of the change it was in and
/// had another still to make: the change is then half on the disk unless it was saved in one step.
bool between_writes(const std::vector<disk_stop>& stops, std::size_t stop) {
  const std::size_t change = stops.at(stop).rests_before;
  bool made = false;
  bool to_come = false;
  for (std::size_t each = 0; each < stops.size(); ++each) {
    if (stops[each].rests_before == change && stops[each].writes()) {
      (each < stop ? made : to_come) = true;
    }
  }
  return made && to_come;
}

void copy_folder(const std::string& from, const std::string& to) {
  fs::remove_all(to);
  fs::copy(from, to, fs::copy_options::recursive);
}

class kill_test {
 public:
  kill_test(std::uint64_t seed, std::string server, std::vector<std::string> errands)
      : dice_(seed), server_(std::move(server)), errands_(std::move(errands)) {
    folder_ = make_folder("kelvara-kills-XXXXXX");
    replay_ = folder_ + ".replay";
    donor_ = folder_ + ".donor";
    account_ = fmt::format("KILLS{}", std::uniform_int_distribution{100000, 999999}(dice_));
  }
  kill_test(const kill_test&) = delete;
  kill_test& operator=(const kill_test&) = delete;
  ~kill_test() {
    for (const std::string& each : {folder_, replay_, donor_}) {
      std::error_code ignored;
      fs::remove_all(each, ignored);
    }
  }

  void run(int kills, json& report) {
    const errand_result first = play_through(folder_, 1, "start");
    if (!first.last.value("ok", false)) {
      throw stuck{"The first errand did not finish: " + first.last.dump()};
    }
    check_finished(first, 0);
    if (!server_.empty()) {
      // The second device, whose save the restores take down.
      fs::create_directories(donor_);
      finish(play_through(donor_, 2, "start"), "The second device's start");
      const errand_result backup =
          play_through(donor_, 2, fmt::format("backup:{}:new", account_), server_);
      finish(backup, "The second device's first backup");
      if (!backup.rests.empty()) {
        report["restored_cash"] = backup.rests.back()["earned"]["core"]["cash"];
      }
    }
    for (int round = 1; kills_ < kills; ++round) {
      play_round(round);
      report["kills"] = kills_;
      report["near_write"] = at_stops_;
      report["between_writes"] = between_;
      report["at_random"] = at_random_;
      report["mixed"] = mixed_;
      report["kept"] = kept_;
      report["fee_back"] = fee_back_;
      report["landed"] = landed_;
      report["partly_landed"] = partly_;
      report["finished_unkilled"] = unkilled_;
      report["errands_failed"] = failed_;
      report["unjudged"] = unjudged_;
      report["changed_on_restart"] = changed_on_restart_;
      report["by_errand"] = by_errand_;
      if (round > 4 * kills) {
        throw stuck{"Too few errands could be killed"};
      }
    }
    if (mixed_ > 0 || unjudged_ > 0 || failed_ > 0 || changed_on_restart_ > 0) {
      throw stuck{
          fmt::format("{} kills left a mixed save, {} could not be judged, {} errands failed by "
                      "themselves and {} finished ones were found changed on a restart",
                      mixed_, unjudged_, failed_, changed_on_restart_)};
    }
  }

 private:
  static std::string make_folder(const char* pattern) {
    std::string path = fs::temp_directory_path() / pattern;
    if (::mkdtemp(path.data()) == nullptr) {
      throw std::runtime_error("No folder for the kill test.");
    }
    return path;
  }

  static void finish(const errand_result& done, const std::string& what) {
    if (!done.last.value("ok", false)) {
      throw stuck{what + " did not finish: " + done.last.dump()};
    }
  }

  void play_round(int round) {
    std::string wanted = errands_.at(static_cast<std::size_t>(round) % errands_.size());
    if (wanted == "restore" && server_.empty()) {
      wanted = "level";
    }
    // The restore takes down what the second device has just backed up again, which this
    // folder has not seen.
    const bool restore = wanted == "restore";
    if (restore) {
      finish(play_through(donor_, 2, fmt::format("backup:{}", account_), server_),
             "The second device's backup");
    }
    const std::string argument = restore ? fmt::format("restore:{}", account_) : wanted;
    const std::string server = restore ? server_ : std::string{};
    const auto seed = static_cast<std::uint64_t>(round);

    // The errand played through on a copy first: which errand runs, its states at rest, and the
    // stops that it makes between them.
    copy_folder(folder_, replay_);
    const errand_result whole = play_through(replay_, seed, argument + "@0", server);
    if (!whole.last.value("ok", false) || whole.rests.size() < 2 || whole.stops.empty()) {
      // Nothing to kill: an errand that failed by itself, or one that saved nothing.
      if (!whole.last.value("ok", false)) {
        ++failed_;
        print_line({{"errand_failed", wanted}, {"round", round}, {"last", whole.last}});
      }
      ++unkilled_;
      copy_folder(replay_, folder_);
      check_finished(whole, round);
      return;
    }

    const bool at_random = std::uniform_int_distribution{1, random_kill_one_in}(dice_) == 1;
    std::size_t stop = 0;
    if (!at_random) {
      std::vector<std::size_t> between;
      for (std::size_t each = 0; each < whole.stops.size(); ++each) {
        if (between_writes(whole.stops, each)) {
          between.push_back(each);
        }
      }
      const bool between_wanted =
          std::uniform_int_distribution{1, 4}(dice_) <= between_writes_in_four;
      const std::vector<std::size_t>& from = between_wanted && !between.empty() ? between : [&] {
        std::vector<std::size_t> all(whole.stops.size());
        std::iota(all.begin(), all.end(), 0);
        return all;
      }();
      stop = from.at(std::uniform_int_distribution<std::size_t>{0, from.size() - 1}(dice_));
    }
    const milliseconds delay{std::uniform_int_distribution<std::int64_t>{
        0, std::max<std::int64_t>(1, whole.took.count())}(dice_)};

    // The kill: the errand stops itself at the stop, or is killed from here at the moment.
    const std::string stop_word = at_random ? "0" : std::to_string(stop + 1);
    errand_process errand{folder_, seed, argument + "@" + stop_word, server};
    errand_result seen;
    std::optional<clock::time_point> kill_at;
    std::vector<std::string> lines;
    bool ended = false;
    while (!ended) {
      pollfd waiting{errand.output(), POLLIN, 0};
      int timeout = 1000;
      if (kill_at) {
        timeout = static_cast<int>(std::max<std::int64_t>(
            0, std::chrono::duration_cast<milliseconds>(*kill_at - clock::now()).count()));
      }
      ::poll(&waiting, 1, timeout);
      if ((waiting.revents & (POLLIN | POLLHUP)) != 0) {
        ended = !errand.read_lines(lines);
        take_lines(lines, seen);
      }
      if (at_random && !kill_at && !seen.rests.empty()) {
        kill_at = clock::now() + delay;
      }
      if (!ended && kill_at && clock::now() >= *kill_at) {
        ::kill(errand.pid(), SIGKILL);
        // What it printed before it died.
        while (errand.read_lines(lines)) {
        }
        take_lines(lines, seen);
        ended = true;
      }
    }
    const int status = errand.wait();
    if (status != 128 + SIGKILL) {
      // It ran out before its kill, as a kill at random may: the save moves on.
      if (status != 0) {
        ++failed_;
        print_line({{"errand_failed", wanted}, {"round", round}, {"last", seen.last}});
      }
      ++unkilled_;
      check_finished(seen, round);
      return;
    }
    ++kills_;
    json& counts = by_errand_[whole.errand];
    if (counts.is_null()) {
      counts = json::object();
    }
    const auto count = [&counts](const char* what) { counts[what] = counts.value(what, 0) + 1; };
    count("kills");
    if (at_random) {
      ++at_random_;
      count("at_random");
    } else {
      ++at_stops_;
      if (between_writes(whole.stops, stop)) {
        ++between_;
        count("between_writes");
      }
    }

    const json found = check();
    const std::size_t rests = seen.rests.size();
    // The kill is judged by the errand's own states up to the kill, and by the one played through
    // for the state after; the two must have taken the same way to the disk. (A restore's states
    // at rest may differ a little between the two, by what the server answered when.)
    const bool same_path = seen.errand == whole.errand && rests >= 1 &&
                           rests <= whole.rests.size() && seen.stops.size() <= whole.stops.size() &&
                           std::equal(seen.stops.begin(), seen.stops.end(), whole.stops.begin());
    if (!same_path) {
      // Without the errand's own states, the kill cannot be judged; it is told and counted apart.
      ++unjudged_;
      print_line({{"unjudged", whole.errand},
                  {"round", round},
                  {"found", found},
                  {"seen", seen.rests},
                  {"replayed", whole.rests},
                  {"stops_seen", stops_of(seen)},
                  {"stops_replayed", stops_of(whole)}});
      return;
    }
    const json& before = seen.rests.back();
    const json& after = whole.rests[std::min(rests, whole.rests.size() - 1)];
    if (whole.errand == "race" && fee_came_back(found, seen, before, after)) {
      ++fee_back_;
      count("fee_back");
      return;
    }
    json mixed_parts = json::array();
    for (const char* part : state_parts) {
      if (!from_one_side(part, found, before, after)) {
        mixed_parts.push_back(part);
      }
    }
    if (!mixed_parts.empty()) {
      ++mixed_;
      count("mixed");
      print_line({{"mixed", whole.errand},
                  {"round", round},
                  {"parts", mixed_parts},
                  {"stop", at_random ? json(nullptr)
                                     : json(whole.stops[stop].op + " " + whole.stops[stop].file)},
                  {"found", found},
                  {"before", before},
                  {"after", after}});
    } else if (found == before) {
      ++kept_;
    } else if (found == after) {
      ++landed_;
    } else {
      // The change itself whole, and the journal, achievements or wear saved after it not yet.
      ++partly_;
    }
  }

  /// Killed in a paid round before its result was saved, the next start gives the fee back: what
  /// was earned is as it stood before the entry, whole, while the wear and times that the race
  /// saved on its way may be there or not.
  static bool fee_came_back(const json& found, const errand_result& seen, const json& before,
                            const json& after) {
    const auto earlier = std::ranges::find_if(
        seen.rests.begin(), seen.rests.end() - 1,
        [&found](const json& rest) { return rest["earned"] == found["earned"]; });
    if (earlier == seen.rests.end() - 1) {
      return false;
    }
    return std::ranges::all_of(state_parts, [&](const char* part) {
      return std::string_view(part) == "earned" || from_one_side(part, found, before, after);
    });
  }

  /// A restarted game must find the save that an errand that ran to its end left.
  void check_finished(const errand_result& done, int round) {
    const json found = check();
    if (!done.rests.empty() && found != done.rests.back()) {
      ++changed_on_restart_;
      print_line({{"changed_on_restart", done.errand},
                  {"round", round},
                  {"found", found},
                  {"left", done.rests.back()}});
    }
  }

  /// Whether a part of the found save is the one from before the change or the one after it. Wear
  /// and times are judged boat by boat, as each boat file saves its own, and only for the boats
  /// that were there on both sides: those that come or go with the change are the earned part's
  /// to judge.
  static bool from_one_side(const std::string& part, const json& found, const json& before,
                            const json& after) {
    if (std::ranges::find(boat_parts, part) == std::end(boat_parts)) {
      return found[part] == before[part] || found[part] == after[part];
    }
    for (const auto& [name, wear] : found[part].items()) {
      if (before[part].contains(name) && after[part].contains(name) && wear != before[part][name] &&
          wear != after[part][name]) {
        return false;
      }
    }
    return true;
  }

  /// The save as a restarted game finds it, checked as the monkey checks a save.
  json check() {
    const errand_result found = play_through(folder_, 1, "check");
    if (found.rests.empty() || !found.last.value("ok", false)) {
      throw stuck{"After a kill the save does not load: " + found.last.dump()};
    }
    return found.rests.front();
  }

  std::mt19937_64 dice_;
  std::string folder_;
  std::string replay_;
  std::string donor_;
  std::string server_;
  std::string account_;
  std::vector<std::string> errands_;
  /// For each errand that really ran: its kills, those between two writes of one change, those
  /// at random, and those that left a mixed save.
  json by_errand_ = json::object();
  int kills_ = 0;
  int at_stops_ = 0;
  int between_ = 0;
  int at_random_ = 0;
  int mixed_ = 0;
  int fee_back_ = 0;
  int kept_ = 0;
  int landed_ = 0;
  int partly_ = 0;
  int unkilled_ = 0;
  int failed_ = 0;
  int unjudged_ = 0;
  int changed_on_restart_ = 0;
};

}  // namespace

// Written KILLS:ERRAND,ERRAND..., it plays only those errands in turn.
void play_kill_test(trial& run) {
  const std::vector<std::string> words = engine::split(run.arguments.front(), ':');
  const std::optional<int> kills = engine::parse_int(words.front());
  if (!kills || *kills <= 0 || words.size() > 2) {
    throw std::invalid_argument("kill-test takes a number of kills, and may name the errands.");
  }
  std::vector<std::string> errands{rotation.begin(), rotation.end()};
  if (words.size() == 2) {
    errands = engine::split(words[1], ',');
  }
  kill_test{engine::random().next(), run.server, std::move(errands)}.run(*kills, run.report);
}

}  // namespace kelvara::playtest
