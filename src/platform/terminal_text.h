#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace keldrim {

// A name from a drawing, an answer or the response file may hold any byte. Where it reaches the
// terminal, a control character (codes 0 to 31 and 127) is shown as its escape instead: LF as
// \n, CR as \r, a tab as \t, any other as \xHH. So is a byte 0x9B that is not part of a UTF-8
// character, which some terminals take for the start of a control sequence. So a name can
// neither break a line in two nor send the terminal a sequence of its own. Every other byte is
// shown as it stands.

// The length of the UTF-8 character that starts at text[at], or 0 when no valid one does.
inline std::size_t utf8CharacterLength(std::string_view text, std::size_t at) {
  const auto byteAt = [&](std::size_t k) {
    return at + k < text.size() ? static_cast<unsigned char>(text[at + k]) : 0U;
  };
  const unsigned lead = byteAt(0);
  // The range of the second byte, which also rules out overlong forms and surrogates.
  unsigned low = 0x80;
  unsigned high = 0xbf;
  std::size_t length = 0;
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    if (lead == 0xe0) low = 0xa0;
    if (lead == 0xed) high = 0x9f;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    if (lead == 0xf0) low = 0x90;
    if (lead == 0xf4) high = 0x8f;
  } else {
    return 0;
  }
  if (byteAt(1) < low || byteAt(1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if (byteAt(k) < 0x80 || byteAt(k) > 0xbf) return 0;
  }
  return length;
}

// Hands the shown form of `text` to `write` (which takes a std::string_view) piece by piece:
// runs of plain bytes as they stand, each escape on its own. Needs no memory of its own.
template <class Write>
void writeShown(std::string_view text, Write&& write) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::size_t plain = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte >= 0xc2) {
      // A whole character goes as it stands, with any 0x9B inside it.
      if (const std::size_t length = utf8CharacterLength(text, at)) at += length - 1;
      continue;
    }
    if (byte >= 0x20 && byte != 0x7f && byte != 0x9b) continue;
    if (at > plain) write(text.substr(plain, at - plain));
    plain = at + 1;
    if (byte == '\n') {
      write(std::string_view("\\n"));
    } else if (byte == '\r') {
      write(std::string_view("\\r"));
    } else if (byte == '\t') {
      write(std::string_view("\\t"));
    } else {
      const char escape[4] = {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xf]};
      write(std::string_view(escape, sizeof escape));
    }
  }
  if (text.size() > plain) write(text.substr(plain));
}

// The shown form of `text` as one string.
inline std::string shownText(std::string_view text) {
  std::string shown;
  writeShown(text, [&](std::string_view piece) { shown.append(piece); });
  return shown;
}

}  // namespace keldrim
