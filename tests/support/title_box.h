#pragma once

#include <string>

namespace keldrim::testing {

// The title box as its layout gives it, each line with its line end: 23 blanks of indent,
// walls of "**", 35 characters inside; the top frame ends with a blank.
inline std::string expectedTitleBox() {
  const std::string in(23, ' ');
  const std::string wall = "**";
  const std::string frame = in + std::string(39, '*');
  const std::string empty = in + wall + std::string(35, ' ') + wall + "\n";
  return frame + " \n" + empty + in + wall + std::string(10, ' ') + "KELDRIM v 1.10" +
         std::string(11, ' ') + wall + "\n" + in + wall + "   Made by the KELDRIM developers  " +
         wall + "\n" + in + wall + "  Turns a still .TFX drawing into  " + wall + "\n" + in + wall +
         "  an animated one, frame by frame  " + wall + "\n" + empty + frame + "\n";
}

}  // namespace keldrim::testing
