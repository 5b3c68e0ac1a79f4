/*
 * Turns the text of a room filter into lists of typed conditions, and tests one such list against
 * a room's lobby properties. parse() cuts the text at each ";" outside quotes and gives every
 * piece to its own alternative_parser, which reads it with a single cursor; one piece that breaks
 * the grammar refuses the whole filter. matches() works on the parsed conditions alone: holds()
 * decides each from the sign that order() returns. A blank filter yields no alternatives, so
 * whoever walks the list must treat that case as a match.
 */
#include "server/rooms/lobby_filter.h"

#include <cctype>

namespace kelvara::server::rooms {

namespace {

using comparison = lobby_filter::comparison;
using literal = lobby_filter::literal;

/// Literals past this many digits are refused, so that every number fits in 64 bits.
constexpr std::size_t max_number_digits = 18;
// Counted per alternative, not per filter: a 65th condition refuses the text.
constexpr std::size_t max_conditions = 64;

bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool is_digit(char c) {
  return c >= '0' && c <= '9';
}
bool starts_key(char c) {
  // The cast is needed because std::isalpha is undefined for negative values, which bytes above
  // 127 are where char is signed.
  return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool in_key(char c) {
  return starts_key(c) || is_digit(c);
}

// Only `word` is folded to upper case, so `keyword` must be given in capitals.
bool same_word(std::string_view word, std::string_view keyword) {
  if (word.size() != keyword.size()) {
    return false;
  }
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(word[i])) != keyword[i]) {
      return false;
    }
  }
  return true;
}

/// Reads one alternative (the text between two ";").
class alternative_parser {
 public:
  explicit alternative_parser(std::string_view text) : text_(text) {}

  std::optional<lobby_filter::alternative> parse() {
    lobby_filter::alternative conditions;
    skip_space();
    if (at_end()) {
      return conditions;
    }
    while (true) {
      auto one = condition();
      if (!one || conditions.size() == max_conditions) {
        return std::nullopt;
      }
      conditions.push_back(std::move(*one));
      skip_space();
      if (at_end()) {
        return conditions;
      }
      if (!keyword("AND")) {
        return std::nullopt;
      }
    }
  }

 private:
  bool at_end() const { return at_ == text_.size(); }
  // The '\0' given at the end is no digit, quote, operator or key character, so callers can test
  // it without asking at_end() first.
  char peek() const { return at_end() ? '\0' : text_[at_]; }

  void skip_space() {
    while (!at_end() && is_space(text_[at_])) {
      ++at_;
    }
  }

  std::string_view word() {
    skip_space();
    std::size_t start = at_;
    if (!starts_key(peek())) {
      return {};
    }
    while (!at_end() && in_key(text_[at_])) {
      ++at_;
    }
    return text_.substr(start, at_ - start);
  }

  // On a mismatch the cursor goes back to where it was, before any skipped space, so another
  // reading can be tried from there.
  bool keyword(std::string_view expected) {
    std::size_t start = at_;
    if (same_word(word(), expected)) {
      return true;
    }
    at_ = start;
    return false;
  }

  std::optional<comparison> operation() {
    skip_space();
    char first = peek();
    if (first == '=') {
      ++at_;
      return comparison::equal;
    }
    if (first != '<' && first != '>') {
      return keyword("BETWEEN") ? std::optional(comparison::between) : std::nullopt;
    }
    ++at_;
    // No space is skipped here, so a two-character operator must be unbroken: "< =" reads as "<"
    // and then fails in value() at the "=".
    char second = peek();
    if (first == '<' && second == '>') {
      ++at_;
      return comparison::not_equal;
    }
    if (second == '=') {
      ++at_;
      return first == '<' ? comparison::less_or_equal : comparison::greater_or_equal;
    }
    return first == '<' ? comparison::less : comparison::greater;
  }

  std::optional<literal> value() {
    skip_space();
    if (peek() == '\'') {
      ++at_;
      std::string text;
      while (!at_end()) {
        char c = text_[at_++];
        if (c != '\'') {
          text.push_back(c);
        } else if (peek() == '\'') {
          text.push_back('\'');
          ++at_;
        } else {
          return text;
        }
      }
      return std::nullopt;  // Unclosed.
    }
    // The digits must follow the sign directly; "- 5" is refused.
    bool negative = peek() == '-';
    if (negative) {
      ++at_;
    }
    std::size_t start = at_;
    std::int64_t number = 0;
    while (!at_end() && is_digit(text_[at_])) {
      number = number * 10 + (text_[at_] - '0');
      ++at_;
    }
    std::size_t digits = at_ - start;
    // "12AND" is no number: a literal must end where a word could not go on.
    if (digits == 0 || digits > max_number_digits || in_key(peek())) {
      return std::nullopt;
    }
    return negative ? -number : number;
  }

  std::optional<lobby_filter::condition> condition() {
    lobby_filter::condition result;
    result.key = std::string(word());
    // The keywords cannot serve as keys, in either case, so "and = 1" is refused.
    if (result.key.empty() || same_word(result.key, "AND") || same_word(result.key, "BETWEEN")) {
      return std::nullopt;
    }
    auto test = operation();
    if (!test) {
      return std::nullopt;
    }
    result.test = *test;
    auto first = value();
    if (!first) {
      return std::nullopt;
    }
    result.value = std::move(*first);
    if (result.test == comparison::between) {
      // The AND between the two ends is consumed here, so parse() sees only those that join
      // conditions, as in "x BETWEEN 1 AND 5 AND y = 2". Both ends must be of one type; a low end
      // above the high one parses but can never hold.
      auto high = keyword("AND") ? value() : std::nullopt;
      if (!high || high->index() != result.value.index()) {
        return std::nullopt;
      }
      result.high = std::move(*high);
    }
    return result;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

/// -1, 0 or 1 as the property is below, at or above the literal; nothing when their types differ.
std::optional<int> order(const protocol::rooms::property_value& property, const literal& value) {
  if (auto* number = std::get_if<std::int32_t>(&property)) {
    auto* wanted = std::get_if<std::int64_t>(&value);
    if (!wanted) {
      return std::nullopt;
    }
    // The property is widened to 64 bits for this, so a literal beyond the 32-bit range still
    // compares correctly.
    return *number < *wanted ? -1 : (*number > *wanted ? 1 : 0);
  }
  if (auto* text = std::get_if<std::string>(&property)) {
    auto* wanted = std::get_if<std::string>(&value);
    if (!wanted) {
      return std::nullopt;
    }
    int c = text->compare(*wanted);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  return std::nullopt;
}

bool holds(const lobby_filter::condition& condition, const protocol::rooms::properties& lobby) {
  auto found = lobby.find(condition.key);
  if (found == lobby.end()) {
    return false;
  }
  auto low = order(found->second, condition.value);
  // Without an order no test holds, not even not_equal: "rank <> 3" fails for a room whose rank is
  // a text.
  if (!low) {
    return false;
  }
  switch (condition.test) {
    case comparison::equal:
      return *low == 0;
    case comparison::less:
      return *low < 0;
    case comparison::greater:
      return *low > 0;
    case comparison::less_or_equal:
      return *low <= 0;
    case comparison::greater_or_equal:
      return *low >= 0;
    case comparison::not_equal:
      return *low != 0;
    case comparison::between: {
      auto high = order(found->second, condition.high);
      return *low >= 0 && high && *high <= 0;
    }
  }
  return false;
}

}  // namespace

std::optional<lobby_filter> lobby_filter::parse(std::string_view text) {
  lobby_filter filter;
  if (text.size() > protocol::rooms::max_filter_size) {
    return std::nullopt;
  }
  bool blank = true;
  for (char c : text) {
    blank = blank && is_space(c);
  }
  if (blank) {
    return filter;
  }
  // A ";" inside a quoted text does not split: find the separators outside quotes.
  std::size_t start = 0;
  bool quoted = false;
  // The extra pass at i == text.size() closes the last alternative. For "a=1;b=2" the pieces are
  // cut at i = 3 and i = 7; a trailing ";" leaves an empty last piece.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    // A doubled quote flips this twice and so leaves the text quoted, which keeps the ";" in
    // 'a'';b' from splitting.
    if (i < text.size() && text[i] == '\'') {
      quoted = !quoted;
    }
    if (i == text.size() || (text[i] == ';' && !quoted)) {
      auto conditions = alternative_parser(text.substr(start, i - start)).parse();
      if (!conditions) {
        return std::nullopt;
      }
      filter.alternatives_.push_back(std::move(*conditions));
      start = i + 1;
    }
  }
  return filter;
}

bool lobby_filter::matches(const alternative& conditions,
                           const protocol::rooms::properties& lobby) {
  // Without this check the loop below would pass an empty alternative as true.
  if (conditions.empty()) {
    return false;
  }
  for (const auto& condition : conditions) {
    if (!holds(condition, lobby)) {
      return false;
    }
  }
  return true;
}

}  // namespace kelvara::server::rooms
