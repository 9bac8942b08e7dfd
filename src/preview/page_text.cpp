/*
 * Turns raw bytes into UTF-8 page text, escaping the five markup characters on the way. Each byte
 * of drawing text goes through appendByte, which picks a character reference, a table glyph or the
 * byte itself. Names are first checked as a whole: valid UTF-8 keeps its multi-byte sequences,
 * anything else takes the byte path. The functions append to the caller's string and share only
 * constant tables.
 */
#include "preview/page_text.h"

#include <cstdint>

namespace keldrim {
namespace {

// The characters of code page 437 for the control bytes 0 to 31 (0 shows as a blank).
constexpr char16_t kControlGlyphs[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

// Byte 127 falls between the two tables, so its glyph stands alone.
constexpr char16_t kDelete = 0x2302;

// The characters of code page 437 for the bytes 128 to 255.
constexpr char16_t kHighGlyphs[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// A character of the Basic Multilingual Plane in UTF-8.
void appendUtf8(std::string& out, char16_t c) {
  const auto code = static_cast<std::uint32_t>(c);
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    // Three bytes carry 4, 6 and 6 bits: 0x2302 becomes E2 8C 82.
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

// The markup of one byte of a drawing's text.
void appendByte(std::string& out, unsigned char code) {
  switch (code) {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    case '"':
      out += "&quot;";
      break;
    case '\'':
      out += "&#39;";
      break;
    default:
      // The ranges keep both table indexes within bounds: 128 to 255 maps to 0 to 127, and 0 to 31
      // is used as it is.
      if (code >= 128) {
        appendUtf8(out, kHighGlyphs[code - 128]);
      } else if (code < 32) {
        appendUtf8(out, kControlGlyphs[code]);
      } else if (code == 127) {
        appendUtf8(out, kDelete);
      } else {
        out.push_back(static_cast<char>(code));
      }
  }
}

// The length of the UTF-8 sequence at the start of `bytes` (a character of U+0080 on, not a
// surrogate, at most U+10FFFF, in its shortest form), or 0 when it is none.
std::size_t utf8SequenceLength(std::string_view bytes) {
  // Reads the first byte unchecked, so `bytes` must not be empty.
  const auto lead = static_cast<unsigned char>(bytes[0]);
  std::size_t length = 0;
  std::uint32_t code = 0;
  // C0 and C1 could only begin overlong forms, and 80 to BF only continue a sequence.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text counts as none.
  if (bytes.size() < length) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(bytes[k]);
    if ((next & 0xC0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3F);
  }
  // The lead byte alone does not settle validity: E0 80 80 decodes to 0, below 0x800, ED A0 80 to
  // the surrogate 0xD800, and F4 90 80 80 to 0x110000, past the limit.
  const std::uint32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

// An empty text passes, as does pure ASCII.
bool isUtf8(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    if (static_cast<unsigned char>(bytes[at]) < 0x80) {
      ++at;
      continue;
    }
    const std::size_t length = utf8SequenceLength(bytes.substr(at));
    if (length == 0) return false;
    at += length;
  }
  return true;
}

}  // namespace

void appendPageText(std::string& out, std::string_view bytes) {
  for (const char byte : bytes) appendByte(out, static_cast<unsigned char>(byte));
}

bool appendPageText(std::string& out, std::string_view bytes, std::size_t mostBytes) {
  // The limit counts only what this call adds, not what `out` already held.
  const std::size_t start = out.size();
  for (const char byte : bytes) {
    const std::size_t before = out.size();
    appendByte(out, static_cast<unsigned char>(byte));
    if (out.size() - start > mostBytes) {
      // Undoes the whole last character, so no reference or UTF-8 sequence is left half written.
      // With a limit of 4, "a<b" gives "a": adding "&lt;" would make 5 bytes.
      out.resize(before);
      return false;
    }
  }
  return true;
}

std::string pageText(std::string_view bytes) {
  std::string out;
  appendPageText(out, bytes);
  return out;
}

void appendNameText(std::string& out, std::string_view name) {
  // One bad sequence sends the entire name down the byte path. C3 A9 stays as the one character
  // U+00E9, while a lone 82 is looked up in the table and gives that same character.
  if (!isUtf8(name)) {
    appendPageText(out, name);
    return;
  }
  for (std::size_t at = 0; at < name.size();) {
    const auto code = static_cast<unsigned char>(name[at]);
    if (code < 0x80) {
      appendByte(out, code);
      ++at;
      continue;
    }
    // Cannot be 0 here, because isUtf8 accepted the name; a 0 would keep the loop from advancing.
    const std::size_t length = utf8SequenceLength(name.substr(at));
    // Copied without escaping: every byte of such a sequence is 0x80 or above, so none can be a
    // markup character.
    out.append(name.substr(at, length));
    at += length;
  }
}

std::string nameText(std::string_view name) {
  std::string out;
  appendNameText(out, name);
  return out;
}

}  // namespace keldrim
