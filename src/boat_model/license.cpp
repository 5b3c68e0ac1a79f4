/*
 * Builds a licence's label by looking up its type in license_table. The abbreviation follows the
 * class listed in the table, not the licence's own classification field. An unknown type gives
 * empty text and counts as not classified.
 */
#include "boat_model/license.h"

#include <algorithm>

#include <fmt/format.h>

#include "racing/license_table.h"

namespace kelvara {
namespace {

const license_kind* kind_of(license_type type) {
  const auto found = std::ranges::find(license_table, type, &license_kind::type);
  return found == license_table.end() ? nullptr : &*found;
}

}  // namespace

std::string license::get_classification() const {
  if (!kind_of(license_type)) {
    return {};
  }
  return fmt::format("{} {}", get_abbreviation(), is_classified() ? "CLASSIFIED" : "UNLIMITED");
}

std::string_view license::get_abbreviation() const {
  const license_kind* kind = kind_of(license_type);
  return kind ? traits_of(kind->classification).abbreviation : "";
}

bool license::is_classified() const {
  const license_kind* kind = kind_of(license_type);
  return kind && kind->classified;
}

}  // namespace kelvara
