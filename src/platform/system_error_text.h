#pragma once

#include <string>

namespace keldrim {

// The cause of a failed system call in the plain words of our messages: "no such file",
// "it is a folder", otherwise the system's own text in lower case ("permission denied").
std::string systemErrorText(int error);

}  // namespace keldrim
