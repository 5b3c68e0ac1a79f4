/*
 * Turns numbers into text and back, and does small ASCII text jobs. Fixed formatting takes the
 * shortest exact digits from `to_chars` and rounds that string by hand, and grouping starts from
 * the same result with no decimals. Parsing trims the text and then requires `from_chars` to use
 * up all the rest. No state is kept between calls.
 */
#include "engine/core/text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include <fmt/core.h>

namespace kelvara::engine {
namespace {

template <typename Number>
std::string shortest_digits(Number value) {
  std::array<char, 400> buffer{};  // the longest double, written without an exponent
  const auto written =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
  return {buffer.data(), written.ptr};
}

// Adds one to the last digit and carries leftwards: "199" becomes "200".
void increment_digits(std::string& digits) {
  for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
    if (*digit != '9') {
      ++*digit;
      return;
    }
    *digit = '0';
  }
  // Only nines get here, all zeros by now, so "999" grows to "1000".
  digits.insert(0, 1, '1');
}

// Rounds the decimal digits, not the binary value: 2.675f is a shade under, but reads "2.68".
template <typename Number>
std::string round_to_decimals(Number value, int decimals) {
  if (!std::isfinite(value)) {
    return shortest_digits(value);
  }
  std::string digits = shortest_digits(std::abs(value));
  // A whole number has no point, so this becomes the size and the erase below removes nothing.
  const std::size_t point = std::min(digits.find('.'), digits.size());
  digits.erase(point, 1);
  // For 12.35 and 3 decimals, "1235" has its point at 2 and keeps 5 digits, so padding gives
  // "12350".
  const std::size_t kept = point + decimals;
  const bool round_up = digits.size() > kept && digits[kept] >= '5';
  digits.resize(kept, '0');
  if (round_up) {
    increment_digits(digits);
  }
  // Decided after rounding, so -0.004 at two decimals loses its sign.
  const bool negative = value < 0 && digits.find_first_not_of('0') != digits.npos;
  if (decimals > 0) {
    // Counted from the end because a carry may have added a digit: 9.99 to one decimal goes "99",
    // "100", "10.0".
    digits.insert(digits.size() - decimals, 1, '.');
  }
  return negative ? '-' + digits : digits;
}

template <typename Number>
std::optional<Number> parse_number(std::string_view text) {
  text = trim(text);
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check turns down "12px", and the last one turns down "inf" and "nan", which
  // `from_chars` accepts.
  if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::string shift_letters(std::string_view text, char from_a, char to_a) {
  std::string shifted{text};
  for (char& letter : shifted) {
    if (letter >= from_a && letter <= from_a + ('z' - 'a')) {
      letter = static_cast<char>(letter - from_a + to_a);
    }
  }
  return shifted;
}

}  // namespace

std::string format_fixed(float value, int decimals) {
  return round_to_decimals(value, decimals);
}

std::string format_fixed(double value, int decimals) {
  return round_to_decimals(value, decimals);
}

std::string format_grouped(double value) {
  std::string text = format_fixed(value, 0);
  const std::size_t first_digit = text.starts_with('-') ? 1 : 0;
  // Works from the right, so a comma never shifts a place still to be visited: "1234567",
  // "1234,567", "1,234,567".
  for (std::size_t end = text.size(); end > first_digit + 3; end -= 3) {
    text.insert(end - 3, 1, ',');
  }
  return text;
}

std::string format_padded(std::int64_t value, int digits) {
  // The width includes the minus sign, so (-7, 2) needs three characters for "-07".
  return fmt::format("{:0{}}", value, value < 0 ? digits + 1 : digits);
}

std::string format_shortest(float value) {
  // Negative zero equals zero too, so it does not come out as "-0".
  return value == 0 ? "0" : shortest_digits(value);
}

std::optional<float> parse_float(std::string_view text) {
  return parse_number<float>(text);
}

std::optional<int> parse_int(std::string_view text) {
  return parse_number<int>(text);
}

std::string to_upper(std::string_view text) {
  return shift_letters(text, 'a', 'A');
}

std::string to_lower(std::string_view text) {
  return shift_letters(text, 'A', 'a');
}

std::string_view trim(std::string_view text) {
  constexpr std::string_view spaces = " \t\r\n";
  const std::size_t first = text.find_first_not_of(spaces);
  if (first == text.npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(spaces) - first + 1);
}

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != text.npos;
}

std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  // Empty pieces are kept: "a,,b" gives three, and an empty text gives one.
  for (std::size_t end = text.find(separator); end != text.npos; end = text.find(separator)) {
    pieces.emplace_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  pieces.emplace_back(text);
  return pieces;
}

}  // namespace kelvara::engine
