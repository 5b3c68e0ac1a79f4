/*
 * Cross-checks the shipped media against the names that code and data use for them. Names are
 * gathered in two ways, from the files on disk and from quoted strings in the sources and data,
 * and the tests compare the two, check a fixed set of brand names, and match each video's length
 * with its sound.
 */
#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/core/assets.h"
#include "engine/render/video/theora_decoder.h"

namespace kelvara {
namespace {

namespace assets = engine::assets;
namespace fs = std::filesystem;

const fs::path source_folder = KELVARA_SOURCE_FOLDER;

/// The name of every sprite and sound. The game finds them by name alone, whatever the folder.
std::multiset<std::string> shipped_names() {
  // A multiset, because a plain set would merge the duplicates that the first test counts.
  std::multiset<std::string> names;
  for (const char* folder : {"sprites", "sounds"}) {
    for (const auto& entry : fs::recursive_directory_iterator(assets::path_of(folder))) {
      if (entry.is_regular_file()) {
        // The stem drops folder and extension, so a sprite and a sound with the same stem clash
        // too.
        names.insert(entry.path().stem().string());
      }
    }
  }
  return names;
}

/// The whole sprite and sound names that a file quotes; prefixes such as "icon_star_" are not.
std::set<std::string> quoted_names(const fs::path& file) {
  // The last character must be a letter or digit right before the closing quote, which is what
  // rejects "icon_star_". The raw string needs its own delimiter because the pattern itself
  // contains a parenthesis followed by a quote.
  static const std::regex name{R"re("((fx|amb|horn|icon|badge|brand|symbol)_\w*[a-z0-9])")re"};
  const std::string text = engine::to_text(engine::read_file(file.string()).value());
  std::set<std::string> names;
  for (std::sregex_iterator match{text.begin(), text.end(), name}, end; match != end; ++match) {
    names.insert((*match)[1]);
  }
  return names;
}

TEST(shipped_media, no_two_files_share_a_name) {
  const auto shipped = shipped_names();
  for (const std::string& name : shipped) {
    EXPECT_EQ(shipped.count(name), 1u) << name;
  }
}

TEST(shipped_media, every_name_quoted_in_code_or_data_exists) {
  auto shipped = shipped_names();
  for (const std::string& preset : assets::list("data/particles", ".json")) {
    // Particle presets are quoted like sprites and sounds, so their names count as existing.
    shipped.insert(preset);
  }
  std::size_t checked = 0;
  for (const fs::path& folder : {source_folder, fs::path{assets::path_of("data")}}) {
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      if (!entry.is_regular_file()) {
        continue;
      }
      for (const std::string& name : quoted_names(entry.path())) {
        EXPECT_TRUE(shipped.contains(name)) << name << " in " << entry.path();
        ++checked;
      }
    }
  }
  // Without this, a wrong folder or pattern that finds no names would pass.
  EXPECT_GT(checked, 0u);
}

TEST(shipped_media, every_brand_has_the_sprites_and_horn_named_after_it) {
  const auto shipped = shipped_names();
  for (const char* brand : {"oem", "diehard", "viper", "excelsior", "cyber", "angel", "devil"}) {
    // Names joined from a prefix and a brand never appear whole in quotes, so the scan above can't
    // find them.
    for (const std::string prefix :
         {"brand_", "symbol_", "odometer_", "odometer_rpm_", "odometer_boost_", "horn_"}) {
      EXPECT_TRUE(shipped.contains(prefix + brand)) << prefix << brand;
    }
  }
}

TEST(shipped_media, every_video_opens_and_lasts_as_long_as_its_sound) {
  const auto clips = assets::list("video", ".ogv");
  ASSERT_FALSE(clips.empty());
  for (const std::string& clip : clips) {
    const auto file = assets::read("video/" + clip + ".ogv");
    const auto video = engine::theora_decoder::open(file.value());
    ASSERT_TRUE(video) << clip;
    const engine::audio_clip sound{clip, assets::path_of("sounds/sfx/tv_" + clip + ".ogg")};
    // For example, 300 frames at 30 per second last 10 seconds, and the sound may differ by 0.05
    // seconds at most.
    const float seconds = static_cast<float>(video->frame_count()) / video->frame_rate();
    EXPECT_NEAR(seconds, sound.length(), 0.05f) << clip;
  }
}

}  // namespace
}  // namespace kelvara
