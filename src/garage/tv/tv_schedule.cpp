/*
 * Picks the TV's next clip. ad_count holds the adverts still due before the programme returns, and
 * ad_stack the shuffled indices of those not yet shown in this round.
 */
#include "garage/tv/tv_schedule.h"

#include <numeric>

#include "engine/core/random.h"

namespace kelvara {
namespace {

constexpr int adverts_per_break = 2;

}  // namespace

const tv_metadata& tv_schedule::start_program(engine::random_source& random) {
  const bool advert_first = random.value() < 0.5f && !advertisements.empty();
  ad_count = advert_first ? 1 : 0;
  return advert_first ? queue_ad(random) : programs.at(channel_index);
}

const tv_metadata& tv_schedule::queue_content(engine::random_source& random) {
  if (ad_count > 0 && !advertisements.empty()) {
    return queue_ad(random);
  }
  // Set as the programme is handed out, so the adverts follow it. With no adverts at all, the
  // programme repeats.
  ad_count = adverts_per_break;
  return programs.at(channel_index);
}

const tv_metadata& tv_schedule::queue_ad(engine::random_source& random) {
  --ad_count;
  if (ad_stack.empty()) {
    ad_stack.resize(advertisements.size());
    std::iota(ad_stack.begin(), ad_stack.end(), 0);
    const int count = static_cast<int>(ad_stack.size());
    for (int i = 0; i < count; ++i) {
      // Swaps each place with a random one from itself onwards, which makes every order possible.
      std::swap(ad_stack[i], ad_stack[random.range(i, count)]);
    }
  }
  const std::size_t next = ad_stack.back();
  ad_stack.pop_back();
  return advertisements[next];
}

}  // namespace kelvara
