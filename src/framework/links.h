#pragma once

#include <string>
#include <string_view>

namespace kelvara {

/// The web address that assets/data/links.json gives for "privacy", "terms", "facebook", "group" or
/// "review". Where it is empty, the game shows no button for it.
std::string link_address(std::string_view name);

void open_link(std::string_view name);

/// The fewest stars for which a rating leads on to the review page.
int minimum_star_rating();

}  // namespace kelvara
