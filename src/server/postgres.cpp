#include "server/postgres.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>
#include <vector>

#include <fmt/format.h>
#include <libpq-fe.h>
#include <poll.h>

namespace kelvara::server::sql {
namespace {

/// How often a lone statement that lost a race is run again before the call fails.
constexpr int statement_attempts = 8;
constexpr int text_format = 0;
constexpr int binary_format = 1;

/// The class of a failure from its five-character state code.
failure::kind kind_of(std::string_view state) {
  // 40001: could not serialize; 40P01: deadlock. Either rolled the transaction back.
  if (state == "40001" || state == "40P01") {
    return failure::kind::conflict;
  }
  // Class 08: the connection failed; 57P01 to 57P03: the database is stopping or starting;
  // 25006: a standby that is not yet the primary took the connection. Nothing was kept.
  if (state.starts_with("08") || state == "57P01" || state == "57P02" || state == "57P03" ||
      state == "25006") {
    return failure::kind::unavailable;
  }
  // Class 23: a rule of the schema (unique, not null, foreign key, check).
  if (state.starts_with("23")) {
    return failure::kind::constraint;
  }
  return failure::kind::other;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

void ignore_notice(void*, const char*) {
  // "already exists, skipping" and the like: nothing for the server's log.
}

/// A statement prepared on one connection, with its values kept until it runs.
class postgres_statement final : public statement::driver {
 public:
  postgres_statement(postgres_database& db, std::string name, int count)
      : db_(db), name_(std::move(name)), values_(count), bound_(count), formats_(count) {}
  postgres_statement(const postgres_statement&) = delete;
  postgres_statement& operator=(const postgres_statement&) = delete;
  ~postgres_statement() override { PQclear(result_); }

  void bind_integer(int index, std::int64_t value) override {
    set(index, std::to_string(value), text_format);
  }
  void bind_text(int index, std::string_view value) override {
    set(index, std::string(value), text_format);
  }
  void bind_bytes(int index, std::string_view value) override {
    set(index, std::string(value), binary_format);
  }
  void bind_null(int index) override {
    slot(index);
    values_[index - 1].reset();
    bound_[index - 1] = true;
  }

  bool step() override {
    if (result_ == nullptr) {
      run();
      row_ = -1;
    }
    return ++row_ < PQntuples(result_);
  }

  void reset() override {
    PQclear(result_);
    result_ = nullptr;
    row_ = -1;
    std::fill(values_.begin(), values_.end(), std::nullopt);
    std::fill(bound_.begin(), bound_.end(), false);
  }

  std::int64_t integer(int column) const override {
    const char* value = cell(column);
    // Truth values come back as t and f; sums of integers as whole numbers.
    if (std::strcmp(value, "t") == 0) {
      return 1;
    }
    if (std::strcmp(value, "f") == 0) {
      return 0;
    }
    std::int64_t number = 0;
    std::from_chars(value, value + std::strlen(value), number);
    return number;
  }
  std::string text(int column) const override {
    return std::string(cell(column), PQgetlength(result_, row_, column));
  }
  std::string bytes(int column) const override {
    // Bytes come back as text in hex: \x then two digits a byte.
    const std::string_view hex(cell(column), PQgetlength(result_, row_, column));
    if (!hex.starts_with("\\x") || hex.size() % 2 != 0) {
      throw failure("database: bytes not in hex form");
    }
    std::string bytes;
    bytes.reserve(hex.size() / 2 - 1);
    for (std::size_t i = 2; i < hex.size(); i += 2) {
      const int high = hex_digit(hex[i]);
      const int low = hex_digit(hex[i + 1]);
      if (high < 0 || low < 0) {
        throw failure("database: bytes not in hex form");
      }
      bytes.push_back(static_cast<char>(high * 16 + low));
    }
    return bytes;
  }
  bool is_null(int column) const override {
    check_row(column);
    return PQgetisnull(result_, row_, column) != 0;
  }

 private:
  void slot(int index) {
    if (index < 1 || index > static_cast<int>(values_.size())) {
      throw failure(
          fmt::format("database: no value {} in a statement of {}", index, values_.size()));
    }
  }
  void set(int index, std::string value, int format) {
    slot(index);
    values_[index - 1] = std::move(value);
    formats_[index - 1] = format;
    bound_[index - 1] = true;
  }
  void check_row(int column) const {
    if (result_ == nullptr || row_ < 0 || row_ >= PQntuples(result_) || column < 0 ||
        column >= PQnfields(result_)) {
      throw failure("database: read outside the rows");
    }
  }
  const char* cell(int column) const {
    check_row(column);
    return PQgetvalue(result_, row_, column);
  }

  void run() {
    std::vector<const char*> values(values_.size());
    std::vector<int> lengths(values_.size());
    for (std::size_t i = 0; i < values_.size(); ++i) {
      if (!bound_[i]) {
        throw failure(fmt::format("database: value {} was not bound", i + 1));
      }
      values[i] = values_[i] ? values_[i]->data() : nullptr;
      lengths[i] = values_[i] ? static_cast<int>(values_[i]->size()) : 0;
    }
    result_ = db_.run_prepared(name_, static_cast<int>(values.size()), values.data(),
                               lengths.data(), formats_.data());
  }

  postgres_database& db_;
  std::string name_;
  std::vector<std::optional<std::string>> values_;
  std::vector<bool> bound_;
  std::vector<int> formats_;
  PGresult* result_ = nullptr;
  int row_ = -1;
};

}  // namespace

std::pair<std::string, int> number_placeholders(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 16);
  int count = 0;
  char quote = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quote != 0) {
      // A doubled quote inside a quoted text is the quote itself and ends nothing.
      if (c == quote) {
        quote = 0;
      }
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == '-' && i + 1 < text.size() && text[i + 1] == '-') {
      const auto end = text.find('\n', i);
      const auto stop = end == std::string_view::npos ? text.size() : end;
      out.append(text.substr(i, stop - i));
      i = stop - 1;
      continue;
    } else if (c == '?') {
      out += fmt::format("${}", ++count);
      continue;
    }
    out.push_back(c);
  }
  return {std::move(out), count};
}

postgres_database::postgres_database(const std::string& address)
    : connection_(PQconnectdb(address.c_str())) {
  if (connection_ == nullptr || PQstatus(connection_) != CONNECTION_OK) {
    const std::string message =
        connection_ ? PQerrorMessage(connection_) : "out of memory for a connection";
    PQfinish(connection_);
    connection_ = nullptr;
    // The address may hold a password: it is not repeated.
    throw failure(fmt::format("could not reach the PostgreSQL server: {}", message),
                  failure::kind::unavailable);
  }
  PQsetNoticeProcessor(connection_, ignore_notice, nullptr);
  // A lone statement runs at the server's default level, read committed: it is whole on its own,
  // and reads outside a transaction then take none of the predicate locks that serializable
  // transactions keep, which a busy leaderboard would run out of.
}

postgres_database::~postgres_database() {
  PQfinish(connection_);
}

bool postgres_database::healthy() const {
  return PQstatus(connection_) == CONNECTION_OK && PQtransactionStatus(connection_) == PQTRANS_IDLE;
}

bool postgres_database::alive() {
  // An idle connection has nothing to read: anything there is the server saying goodbye (a
  // restart, a terminated backend) or the end of the stream. Such a connection is not lent again;
  // at worst one that was fine is opened anew.
  pollfd waiting{.fd = PQsocket(connection_), .events = POLLIN, .revents = 0};
  if (waiting.fd < 0 || ::poll(&waiting, 1, 0) != 0) {
    return false;
  }
  return healthy();
}

void postgres_database::check(PGresult* result, int expected) {
  const auto status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
  if (status == expected) {
    return;
  }
  const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
  auto why = kind_of(state ? state : "");
  if (PQstatus(connection_) == CONNECTION_BAD) {
    // The connection broke under the statement: nothing of an unfinished transaction was kept,
    // but a COMMIT that got no answer may have landed.
    why = committing_ ? failure::kind::interrupted : failure::kind::unavailable;
  }
  std::string message = result ? PQresultErrorMessage(result) : PQerrorMessage(connection_);
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) {
    message.pop_back();
  }
  PQclear(result);
  throw failure(fmt::format("database: {}", message), why);
}

statement postgres_database::prepare(std::string_view text) {
  auto found = prepared_.find(std::string(text));
  if (found == prepared_.end()) {
    auto [numbered, count] = number_placeholders(text);
    std::string name = fmt::format("k{}", prepared_.size());
    PGresult* result = PQprepare(connection_, name.c_str(), numbered.c_str(), 0, nullptr);
    check(result, PGRES_COMMAND_OK);
    PQclear(result);
    found = prepared_.emplace(std::string(text), std::pair{std::move(name), count}).first;
  }
  return statement(
      std::make_unique<postgres_statement>(*this, found->second.first, found->second.second));
}

PGresult* postgres_database::run_prepared(const std::string& name, int count,
                                          const char* const* values, const int* lengths,
                                          const int* formats) {
  for (int attempt = 1;; ++attempt) {
    PGresult* result =
        PQexecPrepared(connection_, name.c_str(), count, values, lengths, formats, text_format);
    const auto status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) {
      const char* rows = PQcmdTuples(result);
      changes_ = rows && *rows ? std::atoi(rows) : 0;
      return result;
    }
    try {
      check(result, PGRES_COMMAND_OK);
    } catch (const failure& error) {
      if (in_transaction_ || !is_conflict(error) || attempt == statement_attempts) {
        throw;
      }
    }
    pause_after_conflict(attempt);
  }
}

void postgres_database::execute(const char* text) {
  PGresult* result = PQexec(connection_, text);
  const auto status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
  if (status == PGRES_TUPLES_OK) {
    PQclear(result);
    return;
  }
  check(result, PGRES_COMMAND_OK);
  PQclear(result);
}

void postgres_database::begin() {
  // Every statement of a call finds its rows by an index. A whole-table scan, which the planner
  // picks for a table it last saw small, would mark the whole table read, and then any write to
  // it by another call would roll one of the two back: such scans are the last resort here.
  execute("BEGIN ISOLATION LEVEL SERIALIZABLE; SET LOCAL enable_seqscan = off");
  in_transaction_ = true;
}

void postgres_database::commit() {
  committing_ = true;
  PGresult* result = PQexec(connection_, "COMMIT");
  in_transaction_ = false;
  try {
    check(result, PGRES_COMMAND_OK);
  } catch (...) {
    committing_ = false;
    throw;
  }
  committing_ = false;
  // A transaction that a failed statement had already ended answers COMMIT with a rollback.
  const bool committed = std::strcmp(PQcmdStatus(result), "COMMIT") == 0;
  PQclear(result);
  if (!committed) {
    throw failure("database: the transaction had failed and was rolled back");
  }
}

void postgres_database::rollback() {
  in_transaction_ = false;
  execute("ROLLBACK");
}

}  // namespace kelvara::server::sql
