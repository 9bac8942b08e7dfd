#pragma once

#include <cstddef>
#include <string_view>

namespace keldrim {

// The bytes that a drawing's lines turn on: a line ends at a CR, a LF right after it belongs to
// that end, and the first Ctrl-Z ends the file. Every line is written with CR LF.
inline constexpr char kCarriageReturn = '\r';
inline constexpr char kLineFeed = '\n';
inline constexpr char kCtrlZ = '\x1a';
inline constexpr std::string_view kLineEnd = "\r\n";

// How many of `bytes` come before the first Ctrl-Z: all of them when there is none. Whatever
// follows that Ctrl-Z is never seen.
inline std::size_t bytesBeforeCtrlZ(std::string_view bytes) {
  const std::size_t ctrlZ = bytes.find(kCtrlZ);
  return ctrlZ == std::string_view::npos ? bytes.size() : ctrlZ;
}

}  // namespace keldrim
