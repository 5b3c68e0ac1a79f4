#include "playtest/player/screen_reader.h"

#include <algorithm>
#include <array>
#include <functional>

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

/// What is left of an element's rectangle within the screen and the masks around it.
ui::box unclipped_part(ui::element& target) {
  ui::box part = target.screen_bounds().overlap({{}, engine::world::current().device.screen_size});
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

std::optional<seen_control> sight(ui::control& control) {
  if (!control.live() || !control.interactable()) {
    return std::nullopt;
  }
  const std::optional<vec2> point = reachable_point(control);
  const bool scrolled_away =
      !point && unclipped_part(control).empty() && reachable_scroller(control) != nullptr;
  if (!point && !scrolled_away) {
    return std::nullopt;
  }
  return seen_control{&control, control.object().name(), texts_within(control), point};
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
  return plain ? name : fmt::format("{} ({})", name, fmt::join(texts, " | "));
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

std::string describe_screen() {
  std::vector<std::string> controls;
  for (const seen_control& seen : pressable_controls()) {
    controls.push_back(seen.description());
  }
  return fmt::format("texts: {}\ncontrols: {}", fmt::join(visible_texts(), "; "),
                     fmt::join(controls, "; "));
}

}  // namespace kelvara::playtest
