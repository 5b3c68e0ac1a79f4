#include "server/text_rules.h"

#include <cstdint>
#include <memory>

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/uspoof.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

namespace kelvara::server {

std::optional<int> printable_utf16_length(std::string_view text) {
  int units = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    std::uint32_t point = 0;
    if (lead < 0x80) {
      point = lead;
    } else if ((lead & 0xe0) == 0xc0) {
      extra = 1;
      point = lead & 0x1f;
    } else if ((lead & 0xf0) == 0xe0) {
      extra = 2;
      point = lead & 0x0f;
    } else if ((lead & 0xf8) == 0xf0) {
      extra = 3;
      point = lead & 0x07;
    } else {
      return std::nullopt;
    }
    if (i + extra >= text.size() && extra > 0) {
      return std::nullopt;
    }
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xc0) != 0x80) {
        return std::nullopt;
      }
      point = (point << 6) | (next & 0x3f);
    }
    constexpr std::uint32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    const bool overlong = point < smallest[extra];
    const bool surrogate = point >= 0xd800 && point <= 0xdfff;
    const bool control = point < 0x20 || (point >= 0x7f && point <= 0x9f);
    if (overlong || surrogate || control || point > 0x10ffff) {
      return std::nullopt;
    }
    units += point >= 0x10000 ? 2 : 1;
    i += 1 + extra;
  }
  return units;
}

namespace {

/// Code points that show nothing by themselves: spaces, invisible formatting, marks that belong
/// on a letter, and blanks that are drawn as symbols.
bool shows_nothing(UChar32 c) {
  constexpr UChar32 braille_blank = 0x2800;
  const auto type = static_cast<UCharCategory>(u_charType(c));
  return u_isUWhiteSpace(c) || u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) ||
         type == U_SPACE_SEPARATOR || type == U_FORMAT_CHAR || type == U_NON_SPACING_MARK ||
         type == U_ENCLOSING_MARK || type == U_UNASSIGNED || c == braille_blank;
}

/// The text as UTF-16, or nothing when it is not valid UTF-8.
std::optional<std::u16string> utf16_of(std::string_view text) {
  std::u16string out(text.size(), u'\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()), &length,
                text.data(), static_cast<int32_t>(text.size()), &status);
  if (U_FAILURE(status)) {
    return std::nullopt;
  }
  out.resize(static_cast<std::size_t>(length));
  return out;
}

std::string utf8_of(const std::u16string& text) {
  std::string out(text.size() * 3, '\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &length,
              reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()),
              &status);
  out.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
  return out;
}

/// Compatibility forms and case folded, invisible characters dropped and runs of spaces made one;
/// nothing when the normaliser fails.
std::optional<std::u16string> folded(const std::u16string& text) {
  UErrorCode status = U_ZERO_ERROR;
  const UNormalizer2* fold = unorm2_getNFKCCasefoldInstance(&status);
  if (U_FAILURE(status)) {
    return std::nullopt;
  }
  std::u16string folded(text.size() * 4 + 16, u'\0');
  const int32_t length = unorm2_normalize(
      fold, reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()),
      reinterpret_cast<UChar*>(folded.data()), static_cast<int32_t>(folded.size()), &status);
  if (U_FAILURE(status)) {
    return std::nullopt;
  }
  folded.resize(static_cast<std::size_t>(length));
  // Spaces of any kind become one plain space, and none lead or trail; invisible ones go.
  std::u16string key;
  bool space = false;
  for (int32_t i = 0; i < length;) {
    UChar32 c = 0;
    U16_NEXT(folded.data(), i, length, c);
    if (u_isUWhiteSpace(c)) {
      space = !key.empty();
      continue;
    }
    if (shows_nothing(c) && u_charType(c) != U_NON_SPACING_MARK &&
        u_charType(c) != U_ENCLOSING_MARK) {
      continue;
    }
    if (space) {
      key.push_back(u' ');
      space = false;
    }
    UChar units[2];
    int32_t n = 0;
    U16_APPEND_UNSAFE(units, n, c);
    key.append(reinterpret_cast<const char16_t*>(units), static_cast<std::size_t>(n));
  }
  return key;
}

/// The checker whose skeletons map each character to the one it is mistaken for ("а" in Cyrillic,
/// "ο" in Greek and "o" all become "o"). Made once; reading skeletons from it is thread-safe.
const USpoofChecker* look_alikes() {
  static const USpoofChecker* checker = [] {
    UErrorCode status = U_ZERO_ERROR;
    USpoofChecker* made = uspoof_open(&status);
    return U_SUCCESS(status) ? made : nullptr;
  }();
  return checker;
}

/// What the text looks like, as the checker's skeleton; nothing when it cannot say.
std::optional<std::u16string> skeleton(const std::u16string& text) {
  const USpoofChecker* checker = look_alikes();
  if (checker == nullptr) {
    return std::nullopt;
  }
  std::u16string out(text.size() * 4 + 16, u'\0');
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = uspoof_getSkeleton(
      checker, 0, reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()),
      reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()), &status);
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    out.resize(static_cast<std::size_t>(length));
    status = U_ZERO_ERROR;
    length = uspoof_getSkeleton(
        checker, 0, reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()),
        reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()), &status);
  }
  if (U_FAILURE(status)) {
    return std::nullopt;
  }
  out.resize(static_cast<std::size_t>(length));
  return out;
}

}  // namespace

std::string name_key(std::string_view name) {
  // Folded, then the skeleton of the folded text folded again: names that differ only in case,
  // spacing or characters of other scripts that look the same share a key. A key is its own key,
  // so keys kept under an older rule can be brought in line by keying them again.
  const auto text = utf16_of(name);
  const auto once = text ? folded(*text) : std::nullopt;
  const auto look = once ? skeleton(*once) : std::nullopt;
  const auto key = look ? folded(*look) : std::nullopt;
  if (!key) {
    return std::string(name);  // Not UTF-8: never a valid name, and never equal to one.
  }
  return utf8_of(*key);
}

std::optional<std::string> name_problem(std::string_view name) {
  const auto text = utf16_of(name);
  if (!text) {
    return "A name must be valid text.";
  }
  bool shows_something = false;
  const auto length = static_cast<int32_t>(text->size());
  for (int32_t i = 0; i < length;) {
    UChar32 c = 0;
    U16_NEXT(text->data(), i, length, c);
    if (u_charType(c) == U_CONTROL_CHAR || u_hasBinaryProperty(c, UCHAR_BIDI_CONTROL) ||
        u_charType(c) == U_LINE_SEPARATOR || u_charType(c) == U_PARAGRAPH_SEPARATOR) {
      return "A name may hold no control characters and none that turn the text around.";
    }
    shows_something = shows_something || !shows_nothing(c);
  }
  if (!shows_something) {
    return "A name must show something besides spaces.";
  }
  return std::nullopt;
}

bool is_plain_token(std::string_view text, std::size_t max) {
  if (text.empty() || text.size() > max) {
    return false;
  }
  for (const char c : text) {
    if (c <= 0x20 || c >= 0x7f) {
      return false;
    }
  }
  return true;
}

}  // namespace kelvara::server
