#pragma once

#include <string_view>

namespace keldrim {

// The bytes that a drawing's lines turn on: a line ends at a CR, a LF right after it belongs to
// that end, and the first Ctrl-Z ends the file. Every line is written with CR LF.
inline constexpr char kCarriageReturn = '\r';
inline constexpr char kLineFeed = '\n';
inline constexpr char kCtrlZ = '\x1a';
inline constexpr std::string_view kLineEnd = "\r\n";

}  // namespace keldrim
