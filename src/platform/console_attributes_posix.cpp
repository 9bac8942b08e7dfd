#include "platform/console_attributes.h"

namespace keldrim {

// A terminal gives the bytes as they were typed.
int readAnswerByte(std::FILE* in, std::string&) {
  return std::getc(in);
}

// Every terminal of a POSIX system takes the ANSI sequences: screenControls() never asks for
// the console's attributes, and these have nothing to do.
void clearConsoleScreen() {}
void setConsoleColour(int, int) {}
void setConsoleAttributes(int) {}

}  // namespace keldrim
