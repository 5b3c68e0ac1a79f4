#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Numbers as players read them: halves round away from zero, there is no "-0.00", and the locale
// plays no part.
namespace kelvara::engine {

/// "12.350" for (12.35, 3).
std::string format_fixed(float value, int decimals);
std::string format_fixed(double value, int decimals);

/// "25,000": rounded to a whole number, with a comma between thousands.
std::string format_grouped(double value);

/// "07" for (7, 2).
std::string format_padded(std::int64_t value, int digits);

/// The fewest digits that read back as the same float: "12.5", "16".
std::string format_shortest(float value);

/// Nothing unless the whole text, surrounding spaces aside, is one finite number.
std::optional<float> parse_float(std::string_view text);
std::optional<int> parse_int(std::string_view text);

/// Change the case of ASCII letters only.
std::string to_upper(std::string_view text);
std::string to_lower(std::string_view text);

std::string_view trim(std::string_view text);
bool contains(std::string_view text, std::string_view part);
std::vector<std::string> split(std::string_view text, char separator);

}  // namespace kelvara::engine
