#include "playtest/player/screen_reader.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>

#include <fmt/format.h>

#include "engine/core/text.h"
#include "engine/core/world.h"
#include "engine/ui/ui.h"

namespace kelvara::playtest {
namespace {

/// Visits the elements that are not faded out, parents first, until `visit` declines a branch.
void walk(ui::element& branch, const std::function<bool(ui::element&)>& visit) {
  if (branch.look.opacity > 0 && visit(branch)) {
    for (ui::element* child : branch.children()) {
      walk(*child, visit);
    }
  }
}

void walk_screen(const std::function<bool(ui::element&)>& visit) {
  engine::world::current().settle();
  for (ui::canvas* layer : ui::canvases()) {
    walk(*layer, visit);
  }
}

std::string text_of(ui::element& candidate) {
  if (const auto* label = dynamic_cast<ui::label*>(&candidate)) {
    return label->shown_text();
  }
  const auto* field = dynamic_cast<ui::input_field*>(&candidate);
  return field != nullptr ? field->shown_text() : std::string();
}

ui::box window_box() {
  return {{}, engine::world::current().device.screen_size};
}

/// Half a pixel of rounding at an edge is no fault.
constexpr float edge_slack = 0.5f;

bool within_window(const ui::box& bounds) {
  const ui::box window = window_box();
  return bounds.min.x >= window.min.x - edge_slack && bounds.min.y >= window.min.y - edge_slack &&
         bounds.max.x <= window.max.x + edge_slack && bounds.max.y <= window.max.y + edge_slack;
}

/// What is left of an element's rectangle within the screen and the masks around it.
ui::box unclipped_part(ui::element& target) {
  ui::box part = target.screen_bounds().overlap(window_box());
  for (auto* above = target.parent_element(); above != nullptr; above = above->parent_element()) {
    if (above->look.clips) {
      part = part.overlap(above->screen_bounds());
    }
  }
  return part;
}

/// The texts inside a control that do not belong to a control within it.
std::vector<std::string> texts_within(ui::control& owner) {
  std::vector<std::string> texts;
  walk(owner, [&](ui::element& part) {
    if (&part != &owner && dynamic_cast<ui::control*>(&part) != nullptr) {
      return false;
    }
    if (std::string words = text_of(part); !words.empty()) {
      texts.push_back(std::move(words));
    }
    return true;
  });
  return texts;
}

std::string name_of(const ui::element& shown) {
  std::string name = shown.object().name();
  return name.empty() ? "something" : name;
}

/// What a press at the middle of the control's visible part lands on, when it is not the control.
const ui::element* cover_of(ui::element& control) {
  const ui::box part = unclipped_part(control);
  if (part.empty()) {
    return nullptr;
  }
  const ui::element* hit = ui::element_at(part.center());
  if (hit == nullptr || hit == &control || hit->object().is_within(control.object())) {
    return nullptr;
  }
  return hit;
}

std::optional<seen_control> sight(ui::control& control) {
  if (!control.live() || !control.interactable()) {
    return std::nullopt;
  }
  seen_control seen{&control, control.object().name(), texts_within(control), std::nullopt};
  seen.outside = !within_window(control.screen_bounds());
  seen.scroller = reachable_scroller(control);
  const std::optional<vec2> point = reachable_point(control);
  if (!point && !unclipped_part(control).empty() && seen.scroller == nullptr) {
    // Wholly hidden by what lies over it, as a closed panel's buttons are: not there at all.
    return std::nullopt;
  }
  if (!point && unclipped_part(control).empty() && seen.scroller == nullptr) {
    // Wholly beyond the window, or masked with no way to scroll it in.
    if (!seen.outside) {
      return std::nullopt;
    }
    return seen;
  }
  if (point) {
    if (const ui::element* cover = cover_of(control)) {
      seen.covered_by = name_of(*cover);
    }
  }
  // Only a control that lies wholly in the window and is not covered at its middle can be
  // pressed as it stands; one that a scroll would bring in waits for the scroll.
  if (point && !seen.outside && seen.covered_by.empty()) {
    seen.point = point;
  }
  return seen;
}

/// Splits "BUY #2" into "buy" and 1.
std::pair<std::string, std::size_t> words_and_index(std::string_view wanted) {
  const std::size_t mark = wanted.rfind(" #");
  const auto number =
      mark == wanted.npos ? std::nullopt : engine::parse_int(wanted.substr(mark + 2));
  if (number && *number > 0) {
    return {engine::to_lower(wanted.substr(0, mark)), *number - 1};
  }
  return {engine::to_lower(wanted), 0};
}

enum class match { name, whole_text, part_of_text };

bool matches(const seen_control& seen, const std::string& words, match kind) {
  if (kind == match::name) {
    return engine::to_lower(seen.name) == words;
  }
  return std::ranges::any_of(seen.texts, [&](const std::string& text) {
    const std::string lower = engine::to_lower(text);
    return kind == match::whole_text ? lower == words : engine::contains(lower, words);
  });
}

}  // namespace

std::string seen_control::description() const {
  const bool plain = texts.empty() || texts == std::vector{name};
  std::string described = plain ? name : fmt::format("{} ({})", name, fmt::join(texts, " | "));
  if (outside && scroller == nullptr) {
    described += " [outside the window]";
  } else if (!covered_by.empty()) {
    described += fmt::format(" [under {}]", covered_by);
  }
  return described;
}

std::vector<std::string> visible_texts() {
  std::vector<std::string> texts;
  walk_screen([&texts](ui::element& candidate) {
    std::string words = text_of(candidate);
    if (!words.empty() && !unclipped_part(candidate).empty()) {
      texts.push_back(std::move(words));
    }
    return true;
  });
  return texts;
}

std::vector<std::string> overlapping_texts() {
  struct shown_text {
    std::string words;
    ui::box part;
  };
  // The walk goes in the order of drawing, back to front.
  std::map<const ui::element*, std::size_t> drawn_at;
  std::vector<std::pair<ui::element*, std::string>> texts;
  walk_screen([&](ui::element& candidate) {
    drawn_at[&candidate] = drawn_at.size();
    if (std::string words = text_of(candidate); !words.empty()) {
      texts.emplace_back(&candidate, std::move(words));
    }
    return true;
  });
  std::vector<shown_text> shown;
  for (auto& [candidate, words] : texts) {
    const ui::box part = unclipped_part(*candidate);
    if (part.empty()) {
      continue;
    }
    // A text behind a dialog or a panel drawn in front of it is covered, not overlapped.
    const ui::element* over = ui::element_at(part.center());
    const bool covered = over != nullptr && !candidate->object().is_within(over->object()) &&
                         drawn_at.contains(over) && drawn_at[over] > drawn_at[candidate];
    if (!covered) {
      shown.push_back({std::move(words), part});
    }
  }
  // Letters have air above and below them within their boxes: a sliver of overlap is no fault.
  constexpr float tolerated = 3;
  std::vector<std::string> pairs;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      const ui::box both = shown[i].part.overlap(shown[j].part);
      if (both.width() > tolerated && both.height() > tolerated) {
        pairs.push_back(fmt::format("{} / {}", shown[i].words, shown[j].words));
      }
    }
  }
  return pairs;
}

std::vector<seen_control> pressable_controls() {
  std::vector<seen_control> found;
  walk_screen([&found](ui::element& candidate) {
    auto* control = dynamic_cast<ui::control*>(&candidate);
    if (control != nullptr && dynamic_cast<ui::scroll_view*>(control) == nullptr) {
      if (std::optional<seen_control> seen = sight(*control)) {
        found.push_back(std::move(*seen));
      }
    }
    return true;
  });
  return found;
}

std::optional<seen_control> find_control(std::string_view wanted) {
  const auto [words, index] = words_and_index(wanted);
  const std::vector<seen_control> controls = pressable_controls();
  for (const match kind : {match::name, match::whole_text, match::part_of_text}) {
    std::size_t passed = 0;
    for (const seen_control& seen : controls) {
      if (matches(seen, words, kind) && passed++ == index) {
        return seen;
      }
    }
  }
  return std::nullopt;
}

std::optional<vec2> reachable_point(ui::element& target, bool or_within) {
  constexpr std::array middle_first{0.5f, 0.3f, 0.7f, 0.05f, 0.95f};
  const ui::box part = unclipped_part(target);
  if (part.empty()) {
    return std::nullopt;
  }
  for (const float up : middle_first) {
    for (const float across : middle_first) {
      const vec2 pixel = part.at({across, up});
      const ui::element* hit = ui::element_at(pixel);
      if (hit == &target || (or_within && hit && hit->object().is_within(target.object()))) {
        return pixel;
      }
    }
  }
  return std::nullopt;
}

ui::scroll_view* reachable_scroller(ui::element& target) {
  for (auto* above = target.parent_element(); above != nullptr; above = above->parent_element()) {
    auto* view = dynamic_cast<ui::scroll_view*>(above);
    if (view != nullptr && view->live() && view->interactable() && reachable_point(*view, true)) {
      return view;
    }
  }
  return nullptr;
}

ui::control* pannable_ground() {
  const vec2 middle = window_box().center();
  ui::control* found = nullptr;
  walk_screen([&](ui::element& candidate) {
    auto* ground = dynamic_cast<ui::control*>(&candidate);
    if (ground != nullptr && dynamic_cast<ui::scroll_view*>(ground) == nullptr &&
        !ground->dragged.empty() && ground->live() && ground->interactable() &&
        ground->screen_bounds().contains(middle) && reachable_point(*ground)) {
      found = ground;
    }
    return true;
  });
  return found;
}

std::string describe_screen() {
  std::vector<std::string> controls;
  for (const seen_control& seen : pressable_controls()) {
    controls.push_back(seen.description());
  }
  return fmt::format("texts: {}\ncontrols: {}", fmt::join(visible_texts(), "; "),
                     fmt::join(controls, "; "));
}

}  // namespace kelvara::playtest
