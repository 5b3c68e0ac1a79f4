/*
 * Turns tagged text into runs of one look, and also strips or escapes such tags. parse_rich_text
 * reads from the front, hands each bracketed piece to open_tags, and starts a new run whenever a
 * tag is accepted. strip_tags joins those same runs, so both agree on what counts as a tag, and
 * escape_tags writes text that the parser gives back unchanged.
 */
#include "engine/ui/text/rich_text.h"

#include "engine/core/text.h"

namespace kelvara::engine::ui {
namespace {

constexpr std::string_view literal_start = "<noparse>";
constexpr std::string_view literal_end = "</noparse>";

/// The tags that are open at one point of the text.
class open_tags {
 public:
  /// False when `tag` (without its brackets) is not one of ours.
  bool apply(std::string_view tag) {
    if (tag == "b" || tag == "/b") {
      bold_ = tag == "b";
    } else if (tag == "i" || tag == "/i") {
      italic_ = tag == "i";
    } else if (tag.starts_with("color=#")) {
      return push(colors_, color::parse(tag.substr(tag.find('#') + 1)));
    } else if (tag.starts_with("size=") && tag.ends_with('%')) {
      tag.remove_suffix(1);
      return push(percents_, parse_int(tag.substr(tag.find('=') + 1)));
    } else if (tag == "/color") {
      pop(colors_);
    } else if (tag == "/size") {
      pop(percents_);
    } else {
      return false;
    }
    return true;
  }

  // Colours and sizes nest, and the innermost counts alone: 80% inside 50% gives a scale of 0.8,
  // not 0.4. Bold and italic are flags, so one closing tag ends them however often they were
  // opened.
  text_run empty_run() const {
    return {.text = {},
            .bold = bold_,
            .italic = italic_,
            .scale = percents_.empty() ? 1 : static_cast<float>(percents_.back()) / 100,
            .color = colors_.empty() ? std::nullopt : std::optional(colors_.back())};
  }

 private:
  template <class T>
  static bool push(std::vector<T>& stack, std::optional<T> value) {
    if (value) {
      stack.push_back(*value);
    }
    return value.has_value();
  }
  template <class T>
  static void pop(std::vector<T>& stack) {
    if (!stack.empty()) {
      stack.pop_back();
    }
  }

  bool bold_ = false;
  bool italic_ = false;
  std::vector<color> colors_;
  std::vector<int> percents_;
};

}  // namespace

std::vector<text_run> parse_rich_text(std::string_view text) {
  open_tags tags;
  std::vector<text_run> runs{tags.empty_run()};
  while (!text.empty()) {
    const std::size_t close = text.front() == '<' ? text.find('>') : text.npos;
    // This comes before apply, which does not know the noparse tag. Without a closing form, the
    // rest of the text is literal.
    if (text.starts_with(literal_start)) {
      text.remove_prefix(literal_start.size());
      const std::size_t end = text.find(literal_end);
      runs.back().text += text.substr(0, end);
      text.remove_prefix(end == text.npos ? text.size() : end + literal_end.size());
    } else if (close != text.npos && tags.apply(text.substr(1, close - 1))) {
      runs.push_back(tags.empty_run());
      text.remove_prefix(close + 1);
    } else {
      // Only the '<' of an unknown tag is taken here, so a real tag later in it is still found, as
      // in "<<b>".
      runs.back().text += text.front();
      text.remove_prefix(1);
    }
  }
  std::erase_if(runs, [](const text_run& run) { return run.text.empty(); });
  return runs;
}

std::string strip_tags(std::string_view text) {
  std::string plain;
  for (const text_run& run : parse_rich_text(text)) {
    plain += run.text;
  }
  return plain;
}

std::string escape_tags(std::string_view text) {
  std::string escaped;
  for (const char byte : text) {
    // Each '<' is wrapped by itself. A typed closing form therefore cannot end the literal early,
    // as its own '<' is split from the rest.
    if (byte == '<') {
      escaped.append(literal_start).append(1, byte).append(literal_end);
    } else {
      escaped += byte;
    }
  }
  return escaped;
}

}  // namespace kelvara::engine::ui
