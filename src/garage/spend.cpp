/*
 * Asks the save whether the price can be paid, and takes it only if so.
 */
#include "garage/spend.h"

#include "framework/zu.h"
#include "saves/zu_save.h"

namespace kelvara {

bool spend(int price, payout_type currency, bool prompt) {
  zu_save& save = *zu::core->save;
  if (!save.check_payout(price, currency, prompt)) {
    return false;
  }
  save.process_payout(price, currency);
  return true;
}

}  // namespace kelvara
