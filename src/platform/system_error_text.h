#pragma once

#include <string>

namespace keldrim {

// The cause of a failed system call in the plain words of our messages: "no such file",
// "it is a folder", otherwise the system's own text in lower case ("permission denied").
// `error` is the system's own number (errno on POSIX, GetLastError on Windows).
std::string systemErrorText(int error);

// The same for a failed call of the C library, whose number is an errno on every system: "no
// such file", "it is a folder", otherwise the library's text in lower case.
std::string standardErrorText(int error);

}  // namespace keldrim
