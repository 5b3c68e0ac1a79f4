#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "protocol/rooms.h"

namespace kelvara::server::rooms {

/// The matchmaking filter of a random join, parsed once and then matched against the lobby
/// properties of each open room. It is plain data: nothing of it is ever run as a query or as code.
///
///     filter      = alternative { ";" alternative }
///     alternative = [ condition { AND condition } ]
///     condition   = key ( "=" | "<" | ">" | "<=" | ">=" | "<>" ) literal
///                 | key BETWEEN literal AND literal           (both ends included)
///     literal     = [ "-" ] digits | "'" { character | "''" } "'"
///
/// Keywords are of either case. A condition on a missing key, or of a literal whose type is not
/// the property's (a number against a text, say), does not hold. An empty alternative matches
/// nothing; a filter that is empty as a whole matches every room.
class lobby_filter {
 public:
  using literal = std::variant<std::int64_t, std::string>;
  enum class comparison {
    equal,
    less,
    greater,
    less_or_equal,
    greater_or_equal,
    not_equal,
    between
  };

  struct condition {
    std::string key;
    comparison test = comparison::equal;
    literal value;
    literal high;  ///< Only for `between`.
  };
  /// Empty: matches nothing.
  using alternative = std::vector<condition>;

  /// Nothing when the text breaks the grammar.
  static std::optional<lobby_filter> parse(std::string_view text);

  /// In the order they are tried. A filter with no alternatives at all matches every room.
  const std::vector<alternative>& alternatives() const { return alternatives_; }

  static bool matches(const alternative& conditions, const protocol::rooms::properties& lobby);

 private:
  std::vector<alternative> alternatives_;
};

}  // namespace kelvara::server::rooms
