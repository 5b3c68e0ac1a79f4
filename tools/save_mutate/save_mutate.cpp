// Damages copies of a sound save folder in many ways and starts the real game on each, to show
// that nothing the player earned is lost: no crash or hang, no value that was not damaged comes
// back changed, no impossible boat is loaded, and no good file is written over.
//
//     kelvara-save-mutate --count 10000 --seed 1 --jobs 3
//
// Each folder is loaded in a child process of its own, so that a crash or a hang is counted
// rather than fatal. The last line is JSON with the figures; the exit status is 0 only when all
// four failure counts are 0.
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include "boat_model/parts_catalogue.h"
#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/core/save_folder.h"
#include "engine/core/world.h"
#include "framework/zu.h"
#include "saves/data_manager.h"
#include "saves/records/boat_record.h"
#include "saves/zu_save.h"
#include "scenes/game.h"
#include "services/device/device_identity.h"

namespace kelvara {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using folder_files = std::map<std::string, engine::bytes>;

constexpr int boat_count = 3;
constexpr int start_frames = 30;
constexpr unsigned hang_seconds = 60;
constexpr std::uintmax_t huge_file_bytes = 200U << 20U;

// What the sound folder holds.
constexpr int sound_cash = 500'000;
constexpr int sound_gold = 321;
constexpr int sound_blue_chips = 42;
constexpr int sound_level = 17;
constexpr int sound_exp = 4'321;
constexpr const char* sound_name = "SKIPPER";

/// The values whose loss a player would feel first.
const std::vector<std::string> watched_keys = {"cash", "gold",     "blue_chips", "level",
                                               "exp",  "username", "sale_count"};

// -- Folders --------------------------------------------------------------------------------------

folder_files read_folder(const fs::path& path) {
  folder_files files;
  for (const auto& entry : fs::directory_iterator{path}) {
    if (entry.is_regular_file() && fs::file_size(entry.path()) < huge_file_bytes) {
      std::ifstream in{entry.path(), std::ios::binary};
      files[entry.path().filename()] = {std::istreambuf_iterator<char>{in}, {}};
    } else {
      files[entry.path().filename()] = {};  // too big or not a file: its name is what counts
    }
  }
  return files;
}

void write_folder(const fs::path& path, const folder_files& files) {
  fs::remove_all(path);
  fs::create_directories(path);
  for (const auto& [name, contents] : files) {
    std::ofstream out{path / name, std::ios::binary};
    out.write(reinterpret_cast<const char*>(contents.data()),
              static_cast<std::streamsize>(contents.size()));
  }
}

/// Starts the game on the folder and lets it come up to the home screen.
void start_game(engine::world& world, const fs::path& path) {
  build_game(world, {.save_dir = path.string()});
  for (int frame = 0; frame < start_frames; ++frame) {
    world.step(1.0f / 60);
  }
}

/// A player well into the game: a full wallet, three boats in the warehouse, a journal and
/// achievements.
void make_sound_folder(const fs::path& path) {
  engine::world world;
  start_game(world, path);
  zu_save& save = *zu::core->save;
  save.cash = sound_cash;
  save.gold = sound_gold;
  save.blue_chips = sound_blue_chips;
  save.level = sound_level;
  save.exp = sound_exp;
  save.username = sound_name;
  DataManager& store = *DataManager::instance;
  for (int index = 0; index < boat_count; ++index) {
    const auto& group = store.dealership_list.at(static_cast<std::size_t>(index));
    auto boat = group.profiles.at(static_cast<std::size_t>(index) % group.profiles.size())->clone();
    boat->is_empty = false;
    boat->sale_index = index;
    boat->storage_index = -1;
    if (!store.save_boat(*boat)) {
      throw std::runtime_error{"a sound boat could not be saved"};
    }
  }
  save.sale_count = boat_count;
  save.journal_list = {{engine::date_time{{2026, 6, 1}}, {"won", "lost"}}};
  save.achievement_states = {{3, true, true}, {1}};
  if (!save.save_core_data() || !save.save_logs() || !save.save_achievements()) {
    throw std::runtime_error{"the sound folder could not be saved"};
  }
}

/// Both copies of the core data as a version before the checksum wrote them.
void strip_checksums(folder_files& files) {
  for (const char* name : {"preferences.json", "preferences.spare.json"}) {
    json document = json::parse(engine::to_text(files.at(name)));
    document.erase("#checksum");
    document.erase("#sequence");
    files[name] = engine::to_bytes(document.dump(1));
  }
}

// -- Damage ---------------------------------------------------------------------------------------

class damager {
 public:
  explicit damager(std::uint64_t seed) : random_(seed) {}

  int below(int bound) { return std::uniform_int_distribution<int>{0, bound - 1}(random_); }
  bool chance(double p) { return std::bernoulli_distribution{p}(random_); }

  /// Damages one or two things in the folder; says what.
  std::string damage(folder_files& files) {
    std::string done;
    for (int left = chance(0.2) ? 2 : 1; left > 0; --left) {
      done += (done.empty() ? "" : "; ") + damage_once(files);
    }
    return done;
  }

 private:
  std::string pick_name(const folder_files& files) {
    auto place = files.begin();
    std::advance(place, below(static_cast<int>(files.size())));
    return place->first;
  }

  std::string damage_once(folder_files& files) {
    const std::string name = pick_name(files);
    engine::bytes& data = files[name];
    const int size = static_cast<int>(data.size());
    switch (below(10)) {
      case 0:
      case 1: {
        const int flips = 1 + below(8);
        for (int i = 0; i < flips && size > 0; ++i) {
          data[static_cast<std::size_t>(below(size))] ^= static_cast<std::uint8_t>(1U << below(8));
        }
        return fmt::format("{} bits flipped in {}", flips, name);
      }
      case 2:
        data.resize(static_cast<std::size_t>(below(size + 1)));
        return fmt::format("{} cut to {} bytes", name, data.size());
      case 3: {
        const int from = below(size + 1);
        const int length = below(size - from + 1);
        std::fill_n(data.begin() + from, length, 0);
        return fmt::format("{} bytes of {} zeroed at {}", length, name, from);
      }
      case 4: {
        const std::string other = pick_name(files);
        std::swap(files[name], files[other]);
        return fmt::format("{} and {} swapped", name, other);
      }
      case 5: {
        const std::string to =
            chance(0.5) ? fmt::format("boat_{}.pb", below(boat_count + 3)) : pick_name(files);
        if (to != name) {
          files[to] = std::move(files[name]);
          files.erase(name);
        }
        return fmt::format("{} renamed to {}", name, to);
      }
      case 6:
        files.erase(name);
        return fmt::format("{} deleted", name);
      case 7: {
        const std::size_t extra = chance(0.5) ? 3500 : static_cast<std::size_t>(1 + below(64));
        data.resize(data.size() + extra, static_cast<std::uint8_t>(below(256)));
        return fmt::format("{} bytes added to {}", extra, name);
      }
      case 8:
        huge_.insert(name);
        data.push_back(0);  // it differs from the sound file; it is made huge once written
        return fmt::format("{} made {} bytes long", name, huge_file_bytes);
      default:
        return damage_values(files);
    }
  }

  /// What a hand or a bit flip in a key can do to the core data while it stays JSON.
  std::string damage_values(folder_files& files) {
    const std::string name = chance(0.5) ? "preferences.json" : "preferences.spare.json";
    json document = json::parse(engine::to_text(files[name]), nullptr, false);
    if (!document.is_object() || document.empty()) {
      return fmt::format("{} left as it is", name);
    }
    auto place = document.begin();
    std::advance(place, below(static_cast<int>(document.size())));
    // Half the time one of the values that the judge watches, which matter most to a player.
    if (const auto watched = document.find(
            watched_keys[static_cast<std::size_t>(below(static_cast<int>(watched_keys.size())))]);
        chance(0.5) && watched != document.end()) {
      place = watched;
    }
    const std::string key = place.key();
    std::string done;
    switch (below(5)) {
      case 4:
        // A flipped bit in a digit: still a number, and plausible.
        if (place->is_number_integer()) {
          *place = place->get<int>() ^ (1 << below(20));
        } else if (place->is_string()) {
          *place = place->get<std::string>() + "x";
        }
        done = "given another value";
        break;
      case 0:
        document.erase(key);
        done = "removed";
        break;
      case 1: {
        json value = *place;
        document.erase(key);
        document["m" + key.substr(1)] = std::move(value);
        done = "renamed";
        break;
      }
      case 2:
        *place = place->is_number_integer() ? json(place->get<double>() + 0.5) : json("text");
        done = "given another type";
        break;
      default:
        *place = place->is_string() ? json(7) : json(place->dump());
        done = "given another type";
        break;
    }
    files[name] = engine::to_bytes(document.dump(1));
    return fmt::format("\"{}\" in {} {}", key, name, done);
  }

 public:
  /// Files to be made huge once written; sparse, so they cost no disk.
  std::set<std::string> huge_;

 private:
  std::mt19937_64 random_;
};

// -- Judging one start ----------------------------------------------------------------------------

struct verdict {
  std::vector<std::string> changed_values;
  int impossible_boats = 0;
  std::vector<std::string> overwritten;
  std::vector<std::string> lost_damage;
  int boats_set_aside = 0;
  int altered_boats_loaded = 0;
};

/// The JSON value of each key in the core data copy, or nothing for a copy that is no JSON.
std::optional<json> parse_copy(const folder_files& files, const std::string& name) {
  const auto found = files.find(name);
  if (found == files.end()) {
    return std::nullopt;
  }
  json document = json::parse(engine::to_text(found->second), nullptr, false);
  if (!document.is_object()) {
    return std::nullopt;
  }
  return document;
}

/// Whether a copy of the core data that carries a checksum is still there as it was written, under
/// either name: the game can then tell every damaged value from the truth.
bool checked_copy_intact(const folder_files& sound, const folder_files& damaged,
                         const std::set<std::string>& huge) {
  for (const char* name : {"preferences.json", "preferences.spare.json"}) {
    const auto now = damaged.find(name);
    if (now == damaged.end() || huge.contains(name)) {
      continue;
    }
    for (const char* was : {"preferences.json", "preferences.spare.json"}) {
      const auto copy = parse_copy(sound, was);
      if (copy && copy->contains("#checksum") && sound.at(was) == now->second) {
        return true;
      }
    }
  }
  return false;
}

/// A value is damaged when no copy holds it any longer, or when a copy holds another value of the
/// same kind in its place and nothing lets a reader tell it from the truth: the copy has no
/// checksum, or no copy with one is left intact.
bool value_damaged(const folder_files& sound, const folder_files& damaged,
                   const std::set<std::string>& huge, const std::string& key) {
  const bool checkable = checked_copy_intact(sound, damaged, huge);
  bool held = false;
  for (const char* name : {"preferences.json", "preferences.spare.json"}) {
    const auto truth = parse_copy(sound, name);
    // A file too large to be a save is not read at all.
    const auto copy = huge.contains(name) ? std::nullopt : parse_copy(damaged, name);
    if (!truth || !copy || !truth->contains(key)) {
      continue;
    }
    if (copy->contains(key)) {
      const json& now = (*copy)[key];
      const json& was = (*truth)[key];
      if (now == was) {
        held = true;
      } else if (now.type() == was.type() && (!checkable || !truth->contains("#checksum"))) {
        return true;
      }
    }
  }
  return !held;
}

bool boat_is_possible(const boat_profile& boat) {
  const auto read_back = decode_boat(encode_boat(boat));
  const bool essentials = boat.get_part_by_category("hull") != nullptr &&
                          boat.get_part(machine_part_type::cabin) != nullptr &&
                          boat.get_part(machine_part_type::seat) != nullptr &&
                          boat.get_part_by_category("propulsion") != nullptr &&
                          boat.get_part("engine_configuration") != nullptr;
  return essentials && read_back && !impossible_in_record(*read_back) &&
         std::isfinite(boat.health_hull) && boat.health_hull >= 0 && boat.health_hull <= 1 &&
         !boat.title.empty();
}

/// Starts the game on the damaged folder and judges what it made of it.
verdict judge(const fs::path& path, const folder_files& sound, const folder_files& damaged,
              const std::set<std::string>& huge) {
  verdict result;
  {
    engine::world world;
    start_game(world, path);
    const zu_save& save = *zu::core->save;
    const std::vector<std::pair<std::string, bool>> values = {
        {"cash", save.cash == sound_cash},
        {"gold", save.gold == sound_gold},
        {"blue_chips", save.blue_chips == sound_blue_chips},
        {"level", save.level == sound_level},
        {"exp", save.exp == sound_exp},
        {"username", save.username == sound_name},
        {"sale_count", save.sale_count >= boat_count},
    };
    for (const auto& [key, same] : values) {
      if (!same && !value_damaged(sound, damaged, huge, key)) {
        result.changed_values.push_back(key);
      }
    }
    std::set<int> loaded;
    for (const auto& boat : DataManager::instance->stored_boat_list) {
      loaded.insert(boat->sale_index);
      if (!boat_is_possible(*boat)) {
        ++result.impossible_boats;
      }
      const std::string name = fmt::format("boat_{}.pb", boat->sale_index);
      const auto was = sound.find(name);
      if (was == sound.end() || encode_boat(*boat) != was->second) {
        ++result.altered_boats_loaded;
      }
    }
    for (int index = 0; index < boat_count; ++index) {
      const std::string name = fmt::format("boat_{}.pb", index);
      const auto now = damaged.find(name);
      if (now != damaged.end() && now->second == sound.at(name) && !huge.contains(name) &&
          !loaded.contains(index)) {
        result.changed_values.push_back(name + " not loaded");
      }
    }
  }

  // What is on disk now: every file that was sound is as it was (the core data may be written
  // again, but only with the values it held), and every damaged one is still somewhere.
  const folder_files after = read_folder(path);
  for (const auto& [name, contents] : damaged) {
    const auto was = sound.find(name);
    const bool is_core = name.starts_with("preferences");
    if (was != sound.end() && was->second == contents && !is_core && !huge.contains(name)) {
      const auto now = after.find(name);
      if (now == after.end() || now->second != contents) {
        result.overwritten.push_back(name);
      }
    }
  }
  {
    engine::save_folder folder{path.string()};
    const engine::preferences store{folder};
    const std::vector<std::pair<std::string, bool>> values = {
        {"cash", store.get_int("cash") == sound_cash},
        {"gold", store.get_int("gold") == sound_gold},
        {"level", store.get_int("level") == sound_level},
        {"username", store.get_string("username") == sound_name},
    };
    for (const auto& [key, same] : values) {
      if (!same && !value_damaged(sound, damaged, huge, key)) {
        result.overwritten.push_back("preferences: " + key);
      }
    }
  }
  for (const auto& [name, contents] : damaged) {
    const auto was = sound.find(name);
    if (was != sound.end() && was->second == contents && !huge.contains(name)) {
      continue;
    }
    const bool kept = std::ranges::any_of(
        after, [&contents = contents](const auto& file) { return file.second == contents; });
    const bool rewritten_by_use = name.starts_with("preferences") || name.starts_with("boat_");
    if (!kept && !rewritten_by_use && !contents.empty() && !huge.contains(name)) {
      result.lost_damage.push_back(name);
    }
    if (name.starts_with("boat_") && !after.contains(name)) {
      ++result.boats_set_aside;
    }
  }
  return result;
}

// -- Running many ---------------------------------------------------------------------------------

struct figures {
  int cases = 0;
  int crashes = 0;
  int hangs = 0;
  int changed_values = 0;
  int impossible_boats = 0;
  int overwritten = 0;
  int lost_damage = 0;
  int boats_set_aside = 0;
  int altered_boats_loaded = 0;
  std::vector<std::string> examples;

  bool sound() const {
    return crashes == 0 && hangs == 0 && changed_values == 0 && impossible_boats == 0 &&
           overwritten == 0 && lost_damage == 0;
  }
};

std::string verdict_line(const verdict& result) {
  return json{{"changed", result.changed_values},    {"impossible", result.impossible_boats},
              {"overwritten", result.overwritten},   {"lost", result.lost_damage},
              {"set_aside", result.boats_set_aside}, {"altered", result.altered_boats_loaded}}
      .dump();
}

/// What the game logs about each damaged folder is its own business here.
void quiet() {
  engine::log::set_threshold(engine::log::level::error);
  (void)!std::freopen("/dev/null", "w", stderr);
  (void)!std::freopen("/dev/null", "w", stdout);
}

struct running_case {
  pid_t child;
  int pipe;
  std::string what;
  fs::path path;
};

void run_case(const fs::path& path, const folder_files& sound, const folder_files& damaged,
              const std::set<std::string>& huge, int out) {
  ::alarm(hang_seconds);
  quiet();
  write_folder(path, damaged);
  for (const std::string& name : huge) {
    if (damaged.contains(name)) {
      fs::resize_file(path / name, huge_file_bytes);
    }
  }
  const std::string line = verdict_line(judge(path, sound, damaged, huge)) + "\n";
  (void)!::write(out, line.data(), line.size());
  ::_exit(0);
}

void collect(running_case& done, figures& total, bool verbose) {
  std::string text;
  char buffer[4096];
  for (ssize_t got; (got = ::read(done.pipe, buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(done.pipe);
  int status = 0;
  ::waitpid(done.child, &status, 0);
  fs::remove_all(done.path);
  ++total.cases;
  const auto note = [&total, &done](const std::string& what) {
    if (total.examples.size() < 20) {
      total.examples.push_back(done.what + ": " + what);
    }
  };
  if (WIFSIGNALED(status)) {
    if (WTERMSIG(status) == SIGALRM) {
      ++total.hangs;
      note("hung");
    } else {
      ++total.crashes;
      note(fmt::format("crashed with signal {}", WTERMSIG(status)));
    }
    return;
  }
  const json result = json::parse(text, nullptr, false);
  if (verbose) {
    fmt::print("{} -> {}", done.what, text);
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !result.is_object()) {
    ++total.crashes;
    note("ended without a verdict");
    return;
  }
  const auto count = [&](const char* key, int& into) {
    const int found =
        result[key].is_array() ? static_cast<int>(result[key].size()) : result[key].get<int>();
    into += found;
    if (found > 0 && std::string_view{key} != "set_aside" && std::string_view{key} != "altered") {
      note(fmt::format("{} {}", key, result[key].dump()));
    }
  };
  count("changed", total.changed_values);
  count("impossible", total.impossible_boats);
  count("overwritten", total.overwritten);
  count("lost", total.lost_damage);
  count("set_aside", total.boats_set_aside);
  count("altered", total.altered_boats_loaded);
}

int run(int count, std::uint64_t seed, int jobs, bool verbose) {
  const fs::path work =
      fs::temp_directory_path() / fmt::format("kelvara-save-mutate-{}", ::getpid());
  fs::create_directories(work);
  const fs::path sound_path = work / "sound";
  if (const pid_t maker = ::fork(); maker == 0) {
    quiet();
    make_sound_folder(sound_path);
    ::_exit(0);
  } else {
    int status = 0;
    ::waitpid(maker, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      fmt::print(stderr, "The sound save folder could not be made.\n");
      return 2;
    }
  }
  const folder_files made = read_folder(sound_path);

  figures total;
  std::vector<running_case> running;
  for (int i = 0; i < count || !running.empty();) {
    if (i < count && std::ssize(running) < jobs) {
      damager random{seed * 1'000'003U + static_cast<std::uint64_t>(i)};
      folder_files sound = made;
      // Some players still have a save from before the checksum.
      if (random.chance(0.3)) {
        strip_checksums(sound);
      }
      folder_files damaged = sound;
      const std::string what = fmt::format("case {}: {}", i, random.damage(damaged));
      const fs::path path = work / fmt::format("case-{}", i);
      int ends[2];
      if (::pipe(ends) != 0) {
        throw std::runtime_error{"no pipe"};
      }
      const pid_t child = ::fork();
      if (child == 0) {
        ::close(ends[0]);
        run_case(path, sound, damaged, random.huge_, ends[1]);
      }
      ::close(ends[1]);
      running.push_back({child, ends[0], what, path});
      ++i;
      continue;
    }
    collect(running.front(), total, verbose);
    running.erase(running.begin());
  }
  fs::remove_all(work);

  for (const std::string& example : total.examples) {
    fmt::print("{}\n", example);
  }
  fmt::print("{}\n", json{{"ok", total.sound()},
                          {"folders", total.cases},
                          {"crashes", total.crashes},
                          {"hangs", total.hangs},
                          {"undamaged_values_changed", total.changed_values},
                          {"impossible_boats_loaded", total.impossible_boats},
                          {"good_copies_overwritten", total.overwritten},
                          {"damaged_copies_lost", total.lost_damage},
                          {"boat_files_set_aside", total.boats_set_aside},
                          {"altered_boats_loaded", total.altered_boats_loaded}}
                         .dump());
  return total.sound() ? 0 : 1;
}

}  // namespace
}  // namespace kelvara

int main(int argc, char** argv) {
  CLI::App app{"Starts the game on many damaged copies of a save folder and counts what was lost."};
  int count = 300;
  std::uint64_t seed = 1;
  int jobs = 1;
  bool verbose = false;
  app.add_option("--count", count, "How many damaged folders")->check(CLI::PositiveNumber);
  app.add_option("--seed", seed, "The same seed damages the same way");
  app.add_option("--jobs", jobs, "Folders loaded at once")->check(CLI::Range(1, 64));
  app.add_flag("--verbose", verbose, "Print each folder's damage and verdict");
  CLI11_PARSE(app, argc, argv);
  return kelvara::run(count, seed, jobs, verbose);
}
