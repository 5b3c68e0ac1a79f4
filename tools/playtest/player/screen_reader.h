#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/fwd.h"

// What a player can see and reach on the screen at this moment.

namespace kelvara::playtest {

namespace ui = engine::ui;
using engine::vec2;

struct seen_control {
  ui::control* control = nullptr;
  std::string name;
  std::vector<std::string> texts;
  /// A pixel at which a press reaches it; none while it is scrolled out of view, lies outside
  /// the window or is covered.
  std::optional<vec2> point;
  /// Part of it lies beyond the edge of the window.
  bool outside = false;
  /// A scroll view that a drag would move to bring it wholly into the window, or null.
  ui::scroll_view* scroller = nullptr;
  /// What lies over its middle, when something does.
  std::string covered_by;

  /// Its name, followed by its texts where they say more.
  std::string description() const;
};

/// Every text that is on the screen, from the back to the front.
std::vector<std::string> visible_texts();

/// The enabled controls that a press could reach: on the screen, scrolled out of view, outside the
/// window or covered. Only those with a `point` can be pressed as they stand.
std::vector<seen_control> pressable_controls();

/// Pairs of visible texts that lie over one another, each as "A / B".
std::vector<std::string> overlapping_texts();

/// By name, else by one of its texts, else by part of one; letter case is ignored. "BUY #2" is the
/// second control that matches "BUY".
std::optional<seen_control> find_control(std::string_view wanted);

/// A pixel at which a press lands on `target` itself or, with `or_within`, on anything inside it.
std::optional<vec2> reachable_point(ui::element& target, bool or_within = false);

/// The innermost scroll view around `target` that can itself be reached, or null.
ui::scroll_view* reachable_scroller(ui::element& target);

/// A ground that pans when dragged, such as the globe, that a press at the middle of the window
/// reaches; or null.
ui::control* pannable_ground();

/// The texts and controls as a few lines, for an error message.
std::string describe_screen();

}  // namespace kelvara::playtest
