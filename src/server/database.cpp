/*
 * Holds the parts of the database layer that do not depend on the engine; a statement passes its
 * work on to the engine's driver. A transaction begins in its constructor and rolls back in its
 * destructor unless commit succeeded, so a throw between the two undoes the work.
 * pause_after_conflict and steady_now_ms serve the loop in retry_conflicts.
 */
#include "server/database.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

namespace kelvara::server::sql {

statement& statement::bind(int index, std::int64_t value) {
  driver_->bind_integer(index, value);
  return *this;
}

statement& statement::bind(int index, std::string_view value) {
  driver_->bind_text(index, value);
  return *this;
}

// A string that is present but empty is bound as text, not as null.
statement& statement::bind(int index, const std::optional<std::string>& value) {
  if (!value) {
    driver_->bind_null(index);
    return *this;
  }
  return bind(index, std::string_view(*value));
}

statement& statement::bind_bytes(int index, std::string_view value) {
  driver_->bind_bytes(index, value);
  return *this;
}

void statement::run() {
  while (step()) {
  }
}

statement& statement::reset() {
  driver_->reset();
  return *this;
}

std::optional<std::string> statement::optional_text(int column) const {
  if (is_null(column)) {
    return std::nullopt;
  }
  return text(column);
}

transaction::transaction(database& db) : db_(db) {
  db_.begin();
}

transaction::~transaction() {
  if (open_) {
    // An exception leaving a destructor would end the program.
    try {
      db_.rollback();
    } catch (const failure&) {
      // A failed statement may have ended the transaction already.
    }
  }
}

// open_ stays true when the commit throws, so the destructor still tries a rollback.
void transaction::commit() {
  db_.commit();
  open_ = false;
}

void pause_after_conflict(int attempt) {
  constexpr int shortest_us = 100;
  constexpr int doublings = 8;
  thread_local std::minstd_rand random(std::random_device{}());
  // The upper bound doubles with the attempt: 200 microseconds at the first, 25600 from the eighth
  // on.
  const int longest_us = shortest_us << std::clamp(attempt, 1, doublings);
  std::this_thread::sleep_for(std::chrono::microseconds(
      std::uniform_int_distribution<int>(shortest_us, longest_us)(random)));
}

long long steady_now_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Takes in interrupted as well, which retry_conflicts does not run again.
bool is_unavailable(const failure& error) {
  return error.why == failure::kind::unavailable || error.why == failure::kind::interrupted;
}

bool is_constraint(const failure& error) {
  return error.why == failure::kind::constraint;
}

bool is_conflict(const failure& error) {
  return error.why == failure::kind::conflict;
}

}  // namespace kelvara::server::sql
