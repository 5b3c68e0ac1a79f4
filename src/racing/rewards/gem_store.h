#pragma once

#include <array>
#include <string_view>

#include "racing/rewards/chest.h"

// What gems buy. The goods and their price go into the save in one write.
namespace kelvara::gem_store {

struct chip_offer {
  /// Also the name of its picture.
  std::string_view id;
  int chips;
  int price;
};

struct chest_offer {
  std::string_view id;
  chest_type type;
  int price;
};

inline constexpr std::array<chip_offer, 3> chip_offers{
    {{"blue_chip_20", 20, 100}, {"blue_chip_50", 50, 200}, {"blue_chip_100", 100, 300}}};

inline constexpr std::array<chest_offer, 3> chest_offers{{{"basic", chest_type::basic, 10},
                                                          {"pro", chest_type::pro, 25},
                                                          {"elite", chest_type::elite, 100}}};

/// The chests that can be opened for nothing: those owned, and the daily one.
int chests_waiting(chest_type type);

void purchase_with_gold(const chip_offer& offer);
/// A basic chest is bought only when none waits; pro and elite chests are bought every time. Then
/// all that wait of the kind are opened.
void purchase_with_gold(const chest_offer& offer);
/// Opens, for nothing, the chests of a kind that wait; does nothing when none does.
void open_waiting(chest_type type);

}  // namespace kelvara::gem_store
