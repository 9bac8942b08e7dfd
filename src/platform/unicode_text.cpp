#include "platform/unicode_text.h"

#include <cstddef>

namespace keldrim {

namespace {

constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kFirstLowSurrogate = 0xDC00;
constexpr char32_t kLastSurrogate = 0xDFFF;
constexpr char32_t kLastCharacter = 0x10FFFF;

bool isSurrogate(char32_t c) {
  return c >= kFirstSurrogate && c <= kLastSurrogate;
}

// The character that starts at `text[at]`, and moves `at` past it; nullopt when the bytes
// there are no character of UTF-8.
std::optional<char32_t> nextCharacter(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at++]);
  if (lead < 0x80) return lead;
  // The bytes that follow the lead, its own bits, and the smallest character this length may
  // carry: anything below it is an overlong form.
  int following = 0;
  char32_t c = 0;
  char32_t least = 0;
  if ((lead & 0xE0) == 0xC0) {
    following = 1;
    c = lead & 0x1F;
    least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    following = 2;
    c = lead & 0x0F;
    least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    following = 3;
    c = lead & 0x07;
    least = 0x10000;
  } else {
    return std::nullopt;
  }
  for (int i = 0; i < following; ++i) {
    if (at == text.size()) return std::nullopt;
    const auto next = static_cast<unsigned char>(text[at]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (next & 0x3F);
    ++at;
  }
  if (c < least || c > kLastCharacter || isSurrogate(c)) return std::nullopt;
  return c;
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace

std::optional<std::u16string> utf16FromUtf8(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    const std::optional<char32_t> c = nextCharacter(text, at);
    if (!c) return std::nullopt;
    if (*c < 0x10000) {
      out.push_back(static_cast<char16_t>(*c));
    } else {
      const char32_t above = *c - 0x10000;
      out.push_back(static_cast<char16_t>(kFirstSurrogate + (above >> 10)));
      out.push_back(static_cast<char16_t>(kFirstLowSurrogate + (above & 0x3FF)));
    }
  }
  return out;
}

std::optional<std::string> utf8FromUtf16(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    char32_t c = text[at];
    if (isSurrogate(c)) {
      const bool high = c < kFirstLowSurrogate;
      if (!high || at + 1 == text.size()) return std::nullopt;
      const char32_t low = text[at + 1];
      if (low < kFirstLowSurrogate || low > kLastSurrogate) return std::nullopt;
      c = 0x10000 + ((c - kFirstSurrogate) << 10) + (low - kFirstLowSurrogate);
      ++at;
    }
    appendUtf8(out, c);
  }
  return out;
}

}  // namespace keldrim
