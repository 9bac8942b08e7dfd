#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace keldrim {

// Appends the bytes of a drawing's text to `out` as page text that is safe in an element's
// content and in a quoted attribute alike: &, <, >, " and ' become character references, so
// no text can open or close markup or a script; the other bytes are shown as the characters
// of the DOS code page 437 that they stand for (bytes of 128 and above, and the control bytes,
// which that code page draws as symbols), in UTF-8.
void appendPageText(std::string& out, std::string_view bytes);

// The same, as many whole characters of `bytes` as fit in `mostBytes` bytes of page text;
// false when some were left out.
bool appendPageText(std::string& out, std::string_view bytes, std::size_t mostBytes);

// The same as a new text.
std::string pageText(std::string_view bytes);

// A file name as page text: a name in UTF-8 as the characters it spells (its control
// characters drawn as the code page draws them), any other name byte for byte as drawing
// texts are shown. Safe in content and in quoted attributes alike.
void appendNameText(std::string& out, std::string_view name);
std::string nameText(std::string_view name);

}  // namespace keldrim
