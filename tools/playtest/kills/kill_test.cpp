// The kill test: errands played by a second game process on one save folder, killed with SIGKILL
// at the moments they write and at random moments, and each save that the restarted game finds
// compared with the states from just before and just after the errand.

#include <array>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <sstream>

#include <fcntl.h>
#include <fmt/format.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/text.h"
#include "engine/core/world.h"
#include "playtest/mode.h"

namespace kelvara::playtest {
namespace {

namespace fs = std::filesystem;
using clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

/// The buys and sells stand between races, so that the cash lasts. Levels and tuning are short
/// errands with few writes, so they come up as often as races. A restore, which needs a server,
/// takes down the cloud save of a second folder.
constexpr std::array rotation{"race",  "level", "buy",    "tune", "restore",  "race",
                              "store", "level", "race",   "tune", "retrieve", "part",
                              "race",  "level", "repair", "tune", "race",     "sell"};
/// A kill counts as near a write within this time after one.
constexpr milliseconds near_write{50};
/// The most writes waited for before a kill that is meant to land on one, and the latest moment
/// of a kill at random, until an errand of the same kind has shown how many it makes and how long
/// it takes.
constexpr int most_writes_waited = 8;
constexpr milliseconds latest_random_kill{2500};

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

/// An errand played to its end: the states it printed at rest, and its last line.
struct errand_result {
  std::vector<json> rests;
  json last;
  /// What it did: what was asked, or a race when that could not be done.
  std::string action;
};

void take_lines(std::vector<std::string>& lines, errand_result& result) {
  for (const std::string& line : lines) {
    const json value = json::parse(line, nullptr, false);
    if (value.contains("rest")) {
      result.rests.push_back(value["rest"]);
      result.action = value["action"];
    } else if (value.contains("ok")) {
      result.last = value;
    }
  }
  lines.clear();
}

errand_result play_through(const std::string& folder, std::uint64_t seed, const std::string& action,
                           const std::string& server = {}) {
  errand_process process{folder, seed, action, server};
  std::vector<std::string> lines;
  while (process.read_lines(lines)) {
  }
  process.wait();
  errand_result result;
  take_lines(lines, result);
  return result;
}

void copy_folder(const std::string& from, const std::string& to) {
  fs::remove_all(to);
  fs::copy(from, to, fs::copy_options::recursive);
}

/// Watches a folder for files written, renamed into place or deleted.
class folder_watch {
 public:
  explicit folder_watch(const std::string& folder)
      : handle_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    ::inotify_add_watch(handle_, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO | IN_DELETE);
  }
  folder_watch(const folder_watch&) = delete;
  folder_watch& operator=(const folder_watch&) = delete;
  ~folder_watch() { ::close(handle_); }

  int handle() const { return handle_; }

  /// How many writes have come since the last call.
  int drain() {
    alignas(inotify_event) char events[16384];
    int count = 0;
    for (ssize_t got; (got = ::read(handle_, events, sizeof events)) > 0;) {
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(events + at);
        ++count;
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return count;
  }

 private:
  int handle_;
};

class kill_test {
 public:
  kill_test(std::uint64_t seed, std::string server) : dice_(seed), server_(std::move(server)) {
    folder_ = make_folder("kelvara-kills-XXXXXX");
    spare_ = folder_ + ".before";
    replay_ = folder_ + ".replay";
    donor_ = folder_ + ".donor";
    account_ = fmt::format("KILLS{}", std::uniform_int_distribution{100000, 999999}(dice_));
  }
  kill_test(const kill_test&) = delete;
  kill_test& operator=(const kill_test&) = delete;
  ~kill_test() {
    for (const std::string& each : {folder_, spare_, replay_, donor_}) {
      std::error_code ignored;
      fs::remove_all(each, ignored);
    }
  }

  void run(int kills, json& report) {
    const errand_result first = play_through(folder_, 1, "start");
    if (!first.last.value("ok", false)) {
      throw stuck{"The first errand did not finish: " + first.last.dump()};
    }
    state_ = check();
    if (!server_.empty()) {
      // The second device, whose save the restores take down.
      fs::create_directories(donor_);
      finish(play_through(donor_, 2, "start"), "The second device's start");
      const errand_result backup =
          play_through(donor_, 2, fmt::format("backup:{}:new", account_), server_);
      finish(backup, "The second device's first backup");
      if (!backup.rests.empty()) {
        report["restored_cash"] = backup.rests.back()["core"].value("cash", 0);
      }
    }
    for (int round = 1; kills_ < kills; ++round) {
      play_round(round);
      report["kills"] = kills_;
      report["near_write"] = near_;
      report["mixed"] = mixed_;
      report["landed"] = landed_;
      report["kept"] = kept_;
      report["fee_back"] = fee_back_;
      report["before_the_errand"] = early_;
      report["finished_unkilled"] = unkilled_;
      report["errands_failed"] = failed_;
      report["unjudged"] = unjudged_;
      report["by_action"] = by_action_;
      if (round > 4 * kills) {
        throw stuck{"Too few errands could be killed"};
      }
    }
    if (mixed_ > 0 || unjudged_ > 0 || failed_ > 0) {
      throw stuck{
          fmt::format("{} kills left a mixed save, {} could not be judged and {} errands "
                      "failed by themselves",
                      mixed_, unjudged_, failed_)};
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
    std::string wanted = rotation.at(static_cast<std::size_t>(round) % rotation.size());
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
    copy_folder(folder_, spare_);
    // Two kills in three wait for a write and land just after it; the others land at a random
    // moment after the save has loaded, within the time that such an errand has been seen to
    // take from there.
    const bool at_a_write = std::uniform_int_distribution{0, 2}(dice_) > 0;
    const int writes_known = writes_of_.value(wanted, most_writes_waited);
    const int writes_to_wait = std::uniform_int_distribution{1, std::max(1, writes_known)}(dice_);
    const auto latest = static_cast<int>(
        time_of_.value(wanted, static_cast<std::int64_t>(latest_random_kill.count())));
    const milliseconds delay{at_a_write ? std::uniform_int_distribution{0, 10}(dice_)
                                        : std::uniform_int_distribution{0, latest}(dice_)};

    folder_watch watch{folder_};
    errand_process errand{folder_, seed, argument, server};
    const clock::time_point started = clock::now();
    std::optional<clock::time_point> last_write;
    std::optional<clock::time_point> loaded;
    std::optional<clock::time_point> kill_at;
    int writes_seen = 0;
    errand_result seen;
    std::vector<std::string> lines;
    bool ended = false;
    while (!ended) {
      std::array<pollfd, 2> waiting{{{errand.output(), POLLIN, 0}, {watch.handle(), POLLIN, 0}}};
      int timeout = 1000;
      if (kill_at) {
        timeout = static_cast<int>(std::max<std::int64_t>(
            0, std::chrono::duration_cast<milliseconds>(*kill_at - clock::now()).count()));
      }
      ::poll(waiting.data(), waiting.size(), timeout);
      if ((waiting[1].revents & POLLIN) != 0) {
        if (const int written = watch.drain(); written > 0) {
          last_write = clock::now();
          // The writes of loading the save do not count.
          writes_seen += seen.rests.empty() ? 0 : written;
          if (at_a_write && !kill_at && writes_seen >= writes_to_wait) {
            kill_at = *last_write + delay;
          }
        }
      }
      if ((waiting[0].revents & (POLLIN | POLLHUP)) != 0) {
        ended = !errand.read_lines(lines);
        take_lines(lines, seen);
        if (!loaded && !seen.rests.empty()) {
          loaded = clock::now();
          if (!at_a_write) {
            kill_at = *loaded + delay;
          }
        }
      }
      if (!ended && kill_at && clock::now() >= *kill_at) {
        break;
      }
    }
    if (ended) {
      // The errand ran out before its kill: the save moves on to its state after.
      if (errand.wait() != 0) {
        ++failed_;
        print_line({{"errand_failed", wanted}, {"round", round}});
      }
      ++unkilled_;
      // Now it is known how many writes and how much time such an errand takes.
      writes_of_[wanted] = writes_seen;
      time_of_[wanted] =
          std::chrono::duration_cast<milliseconds>(clock::now() - loaded.value_or(started)).count();
      state_ = check();
      return;
    }
    const clock::time_point killed = clock::now();
    errand.kill();
    if (watch.drain() > 0) {
      // A write that came before the kill and was not yet read.
      last_write = killed;
    }
    ++kills_;
    const std::string action = seen.action.empty() ? "loading" : seen.action;
    by_action_[action] = by_action_.value(action, 0) + 1;
    if (last_write && killed - *last_write <= near_write) {
      ++near_;
    }

    const json found = check();
    const std::size_t rests = seen.rests.size();
    if (rests == 0) {
      // Killed while loading, which changes nothing that is earned.
      ++early_;
      judge(found == state_, found, state_, json{}, round, "loading");
    } else if (found == seen.rests.back()) {
      ++kept_;
    } else if (action == "race" && rests >= 2 && found == seen.rests[rests - 2]) {
      // Killed in a paid round before its result was saved: the next start gives the fee back,
      // which is the save as it was before the entry, whole.
      ++fee_back_;
    } else {
      // The errand played again from the same save, to its next moment of rest.
      copy_folder(spare_, replay_);
      const errand_result whole = play_through(replay_, seed, argument, server);
      if (whole.rests.size() <= rests ||
          !std::equal(seen.rests.begin(), seen.rests.end(), whole.rests.begin())) {
        // Without the state after, the kill cannot be judged; it is told and counted apart.
        ++unjudged_;
        print_line({{"unjudged", action},
                    {"round", round},
                    {"found", found},
                    {"seen", seen.rests},
                    {"replayed", whole.rests},
                    {"replay_last", whole.last}});
      } else if (found == whole.rests[rests]) {
        ++landed_;
      } else {
        judge(false, found, seen.rests.back(), whole.rests[rests], round, action);
      }
    }
    state_ = found;
  }

  void judge(bool sound, const json& found, const json& before, const json& after, int round,
             const std::string& action) {
    if (sound) {
      return;
    }
    ++mixed_;
    print_line({{"mixed", action},
                {"round", round},
                {"found", found},
                {"before", before},
                {"after", after}});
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
  std::string spare_;
  std::string replay_;
  std::string donor_;
  std::string server_;
  std::string account_;
  json state_;
  /// For each kind of errand, the writes and the milliseconds of the last one that ran out.
  json writes_of_ = json::object();
  json time_of_ = json::object();
  json by_action_ = json::object();
  int kills_ = 0;
  int near_ = 0;
  int mixed_ = 0;
  int landed_ = 0;
  int kept_ = 0;
  int fee_back_ = 0;
  int early_ = 0;
  int unkilled_ = 0;
  int failed_ = 0;
  int unjudged_ = 0;
};

}  // namespace

void play_kill_test(trial& run) {
  const std::optional<int> kills = engine::parse_int(run.arguments.front());
  if (!kills || *kills <= 0) {
    throw std::invalid_argument("kill-test takes a number of kills.");
  }
  kill_test{engine::random().next(), run.server}.run(*kills, run.report);
}

}  // namespace kelvara::playtest
