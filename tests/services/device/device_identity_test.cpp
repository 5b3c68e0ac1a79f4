/*
 * Checks how device_identity::load_or_create keeps a device's id and secret in one file of a
 * folder. The first call makes the file and later calls read it back. A file that does not parse
 * or cannot be read is moved to a numbered name and replaced by a new identity. Each test starts
 * from a folder of its own and loads repeatedly, because what counts is what the next load finds.
 */
#include "services/device/device_identity.h"

#include <filesystem>

#include <gmock/gmock.h>
#include <sys/stat.h>

#include "engine/core/log.h"
#include "engine/core/save_folder.h"

namespace kelvara::services {
namespace {

using ::testing::MatchesRegex;

struct device_identity_test : ::testing::Test {
  std::string key_path() const { return folder.path_of(device_identity::file_name); }

  unsigned permissions() const {
    struct stat status {};
    EXPECT_EQ(::stat(key_path().c_str(), &status), 0);
    // Drops the file type bits, so the value can be compared with a plain mode such as 0600.
    return status.st_mode & 0777;
  }

  engine::save_folder folder;
};

TEST_F(device_identity_test, is_made_once_readable_by_the_owner_alone_and_read_back_later) {
  const device_identity first = device_identity::load_or_create(folder.path());
  EXPECT_THAT(first.device_id(), MatchesRegex("[0-9a-f]{32}"));
  EXPECT_THAT(first.secret(), MatchesRegex("[0-9a-f]{64}"));
  EXPECT_THAT(first.model(), ::testing::StartsWith("Linux desktop"));
  EXPECT_EQ(permissions(), 0600u);
  // The exact listing also shows that no temporary file stays behind.
  EXPECT_EQ(folder.list(), std::vector<std::string>{device_identity::file_name});

  const device_identity again = device_identity::load_or_create(folder.path());
  EXPECT_EQ(again.device_id(), first.device_id());
  EXPECT_EQ(again.secret(), first.secret());

  const auto login = again.login_request();
  EXPECT_EQ(login.device_id, first.device_id());
  EXPECT_EQ(login.device_secret, first.secret());
  EXPECT_EQ(login.device_model, first.model());

  // A second folder on the same machine gives another identity, so neither value is derived from
  // the machine.
  engine::save_folder elsewhere;
  const device_identity other = device_identity::load_or_create(elsewhere.path());
  EXPECT_NE(other.device_id(), first.device_id());
  EXPECT_NE(other.secret(), first.secret());
}

TEST_F(device_identity_test, a_damaged_key_is_kept_aside_numbered_and_a_new_one_made_unseen) {
  const device_identity original = device_identity::load_or_create(folder.path());
  const std::string good = engine::to_text(*folder.read(device_identity::file_name));
  // In order: nothing at all, the last ten characters cut off, another first line, two characters
  // on the second line that are not hex digits, an extra line, zero bytes, and a megabyte of text.
  const std::vector<std::string> damage = {
      "",
      good.substr(0, good.size() - 10),
      "kelvara device key 2\n" + good.substr(good.find('\n') + 1),
      good.substr(0, good.find('\n') + 1) + "ZZ" + good.substr(good.find('\n') + 3),
      good + "more\n",
      std::string(200, '\0'),
      std::string(1 << 20, 'a'),
  };
  for (std::size_t i = 0; i < damage.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(folder.write(device_identity::file_name, engine::to_bytes(damage[i])));
    // A new capture each round, so a message from an earlier round cannot satisfy the check.
    engine::log::capture log;
    const device_identity renewed = device_identity::load_or_create(folder.path());
    EXPECT_THAT(renewed.device_id(), MatchesRegex("[0-9a-f]{32}"));
    EXPECT_THAT(renewed.secret(), MatchesRegex("[0-9a-f]{64}"));
    EXPECT_NE(renewed.secret(), original.secret());
    EXPECT_TRUE(log.contains("damaged"));
    // A log may be passed on to others, so the new secret must not appear in it.
    EXPECT_FALSE(log.contains(renewed.secret()));
    EXPECT_EQ(permissions(), 0600u);
    // Every damaged key stays, none in the place of another.
    const std::string kept = fmt::format("device.key.damaged-{}", i + 1);
    EXPECT_EQ(renewed.set_aside_as(), kept);
    EXPECT_EQ(folder.read(kept), engine::to_bytes(damage[i]));
    // Proves that the renewed key was written to the file and not only returned.
    EXPECT_EQ(device_identity::load_or_create(folder.path()).secret(), renewed.secret());
  }
}

TEST_F(device_identity_test, other_line_ends_and_trailing_spaces_keep_the_identity) {
  const device_identity original = device_identity::load_or_create(folder.path());
  const std::string good = engine::to_text(*folder.read(device_identity::file_name));
  std::string crlf;
  for (const char c : good) {
    crlf += c == '\n' ? std::string{"\r\n"} : std::string{c};
  }
  std::string no_last_end = good;
  no_last_end.pop_back();
  std::string spaced = good;
  // Puts the blanks at the end of the first line, just before its line end.
  spaced.insert(good.find('\n'), "  \t");
  for (const std::string& variant : {good + "\n", good + "\n\n  \n", crlf, no_last_end, spaced}) {
    SCOPED_TRACE(::testing::PrintToString(variant));
    ASSERT_TRUE(folder.write(device_identity::file_name, engine::to_bytes(variant)));
    const device_identity again = device_identity::load_or_create(folder.path());
    EXPECT_EQ(again.device_id(), original.device_id());
    EXPECT_EQ(again.secret(), original.secret());
    // No name here means that the file was taken as good and left in place.
    EXPECT_FALSE(again.set_aside_as());
  }
  EXPECT_EQ(folder.list(), std::vector<std::string>{device_identity::file_name});
}

TEST_F(device_identity_test, a_key_that_cannot_be_read_is_moved_aside_never_written_over) {
  // A folder in the key's place cannot be read as a file, by root neither.
  std::filesystem::create_directory(key_path());
  // Number 1 is taken already, so the next free one, 2, has to be used and the older file left as
  // it was.
  ASSERT_TRUE(folder.write("device.key.damaged-1", engine::to_bytes("an older one")));
  const device_identity renewed = device_identity::load_or_create(folder.path());
  EXPECT_EQ(renewed.set_aside_as(), "device.key.damaged-2");
  EXPECT_TRUE(std::filesystem::is_directory(folder.path_of("device.key.damaged-2")));
  EXPECT_EQ(folder.read("device.key.damaged-1"), engine::to_bytes("an older one"));
  EXPECT_EQ(device_identity::load_or_create(folder.path()).secret(), renewed.secret());
}

}  // namespace
}  // namespace kelvara::services
