#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "server/postgres.h"

namespace kelvara::server::testing {

/// What the test run knows of its PostgreSQL: an address, or why there is none. CTest starts a
/// throw-away cluster and writes its address to the file that the build names; the environment's
/// KELVARA_TEST_POSTGRES may give an address instead. The file says "missing" only when the
/// machine has no PostgreSQL at all: then, and only then, those tests are skipped.
struct test_postgres {
  std::optional<std::string> address;
  std::string why_missing;
};

inline test_postgres find_test_postgres() {
  if (const char* address = std::getenv("KELVARA_TEST_POSTGRES"); address && *address) {
    return {address, {}};
  }
#ifdef KELVARA_TEST_POSTGRES_FILE
  const char* file = KELVARA_TEST_POSTGRES_FILE;
#else
  const char* file = nullptr;
#endif
  if (file == nullptr || !std::filesystem::exists(file)) {
    return {std::nullopt,
            "no PostgreSQL for this run: run the tests through CTest, which starts one, or set "
            "KELVARA_TEST_POSTGRES to a postgresql:// address"};
  }
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  if (line == "missing") {
    return {std::nullopt, "PostgreSQL is not installed on this machine (Debian's postgresql)"};
  }
  // A file that is absent or holds anything else is a failure of the cluster, not a skip.
  return {line, {}};
}

/// A schema of its own in the tests' database, dropped at the end, so that tests running at once
/// never see each other's rows.
class postgres_scratch {
 public:
  explicit postgres_scratch(const std::string& address) : admin_(address) {
    std::random_device random;
    name_ = fmt::format("test_{:08x}{:08x}", random(), random());
    admin_.execute(fmt::format("CREATE SCHEMA {}", name_).c_str());
    const char joiner = address.find('?') == std::string::npos ? '?' : '&';
    address_ = fmt::format("{}{}options=-csearch_path%3D{}", address, joiner, name_);
  }
  postgres_scratch(const postgres_scratch&) = delete;
  postgres_scratch& operator=(const postgres_scratch&) = delete;
  ~postgres_scratch() {
    try {
      admin_.execute(fmt::format("DROP SCHEMA {} CASCADE", name_).c_str());
    } catch (const sql::failure&) {
      // Left for the cluster's end to take.
    }
  }

  const std::string& address() const { return address_; }

 private:
  sql::postgres_database admin_;
  std::string name_;
  std::string address_;
};

}  // namespace kelvara::server::testing
