#pragma once

namespace keldrim::testing {

// The system's own numbers of the faults that a test lets a file call meet (errno on POSIX,
// GetLastError on Windows), as the program's system calls give them
// (system_errors_posix.cpp, system_errors_windows.cpp).
int diskFullError();
int deviceError();

}  // namespace keldrim::testing
