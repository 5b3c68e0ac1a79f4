/*
 * Credits experience to the save at once and replays it on the bars afterwards. credit queues each
 * gain, and update_exp_bars starts a routine that works through the queue, moving shown_ towards
 * the saved progress step by step. While the queue holds anything shown_ is what the bars stand
 * at; once it is empty the save itself is.
 */
#include "racing/rewards/exp_meter.h"

#include "engine/audio/audio_source.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/info_stripe.h"
#include "framework/sound/zu_audio.h"
#include "framework/zu.h"
#include "racing/rewards/exp_bar.h"
#include "saves/zu_save.h"

namespace kelvara {
namespace {

constexpr float pause_before_fill = 0.5f;
constexpr int fill_steps = 97;
constexpr float empty_bar_pitch = 0.25f;

exp_progress saved_progress() {
  return {zu::core->save->level, std::max(zu::core->save->exp, 0)};
}

}  // namespace

void exp_meter::credit(int value) {
  const int gain = std::max(value, 0) * gain_multiplier;
  // This has to come before the push and before the save changes. With an empty queue it captures
  // the old saved progress as the start of the fill; with gains waiting it leaves shown_ as it is.
  shown_ = shown();
  unshown_gains_.push_back(gain);

  zu_save& save = *zu::core->save;
  const exp_progress reached = tables.after_gain(saved_progress(), gain);
  // save.level must still be the old level here: going from 4 to 6 adds two chests.
  save.chest_basic_count += reached.level - save.level;
  save.level = reached.level;
  save.exp = reached.exp;
}

void exp_meter::update_exp_bars() {
  // A running fill needs no restart, because fill_all looks at the queue again after each gain and
  // so reaches those credited meanwhile.
  if (!filling_.running()) {
    filling_ = start(fill_all());
  }
}

void exp_meter::flush() {
  // A fill keeps the bars up to date itself, and must not lose its count or its burst.
  if (!filling_.running()) {
    std::ranges::for_each(exp_bars, &exp_bar::flush);
  }
}

exp_progress exp_meter::shown() const {
  return unshown_gains_.empty() ? saved_progress() : shown_;
}

routine exp_meter::fill_all() {
  while (!unshown_gains_.empty()) {
    co_await fill(unshown_gains_.front());
    // The gain leaves the queue only after its fill, so that shown() keeps answering with shown_
    // until the bars have arrived.
    unshown_gains_.pop_front();
  }
}

routine exp_meter::fill(int gain) {
  const exp_progress from = shown_;
  for (exp_bar* bar : exp_bars) {
    bar->flush();
    bar->update_exp_total(gain);
  }
  co_await seconds(pause_before_fill);

  fx_mechanical->play();
  fx_tone->play();
  for (std::int64_t step = 1; step <= fill_steps; ++step) {
    // Every step is worked out from the start, so rounding never adds up, and the last step gives
    // exactly the gain. For 300, step 1 shows 3 and step 97 shows 300. The 64-bit step keeps the
    // product from overflowing.
    const auto gained = static_cast<int>(gain * step / fill_steps);
    show_step(tables.after_gain(from, gained), gained);
    co_await fixed_step();
  }
  fx_mechanical->stop();
  fx_tone->stop();

  if (shown_.level > from.level) {
    zu::core->menu->info_stripe->send_chest(
        "You've earned a chest! Claim your reward at the \"+\" menu.");
  }
}

void exp_meter::show_step(exp_progress reached, int gained) {
  // Compared before shown_ is overwritten; a step that crosses several levels still sets off one
  // burst.
  const bool crossed_a_level = reached.level > shown_.level;
  shown_ = reached;
  const int cap = tables.cap(reached.level);
  const float share = static_cast<float>(reached.exp) / static_cast<float>(cap);
  // The tone climbs with the bar, from 0.25 when empty through 0.625 at half, and drops back when
  // a level is crossed.
  fx_tone->pitch = engine::lerp(empty_bar_pitch, 1.0f, share);
  for (exp_bar* bar : exp_bars) {
    bar->update_bar(reached.exp, cap);
    bar->update_exp_total(gained);
  }
  if (crossed_a_level) {
    level_up();
  }
}

void exp_meter::level_up() {
  zu::core->audio->Play("fx_level_up");
  zu::core->audio->Play("fx_notify");
  for (exp_bar* bar : exp_bars) {
    bar->update_labels(shown_.level);
    bar->explode();
  }
}

}  // namespace kelvara
