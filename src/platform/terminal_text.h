#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace keldrim {

// A name from a drawing, an answer or the response file may hold any byte. Where it reaches the
// terminal, a control character (codes 0 to 31 and 127) is shown as its escape instead: LF as
// \n, CR as \r, a tab as \t, any other as \xHH. So a name can neither break a line in two nor
// send the terminal a sequence of its own. Every other byte is shown as it stands.

// Hands the shown form of `text` to `write` (which takes a std::string_view) piece by piece:
// runs of plain bytes as they stand, each escape on its own. Needs no memory of its own.
template <class Write>
void writeShown(std::string_view text, Write&& write) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::size_t plain = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte >= 0x20 && byte != 0x7f) continue;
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
