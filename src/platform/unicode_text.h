#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace keldrim {

// Names are UTF-8 inside the program; a system that takes its names in UTF-16 gets them
// converted at its door, and what it gives back is converted on the way in.

// The UTF-16 form of `text`; nullopt when `text` is not valid UTF-8 (a byte that starts no
// character, a character cut short, an overlong form, a surrogate, or beyond U+10FFFF).
std::optional<std::u16string> utf16FromUtf8(std::string_view text);

// The UTF-8 form of `text`; nullopt when it holds a surrogate without its partner.
std::optional<std::string> utf8FromUtf16(std::u16string_view text);

}  // namespace keldrim
