#pragma once

#include <stdexcept>
#include <string>

namespace keldrim {

// The one exception of the program. Every failure that the file, console or arithmetic layer
// meets is thrown as a Failure carrying a plain cause ("cannot open DRAW.TFX: no such file").
// Nothing catches it except the main flow, which runs the error report.
class Failure : public std::runtime_error {
 public:
  explicit Failure(const std::string& cause) : std::runtime_error(cause) {}
  const char* cause() const noexcept { return what(); }
};

// Throws a Failure with the given cause.
[[noreturn]] inline void fail(const std::string& cause) {
  throw Failure(cause);
}

}  // namespace keldrim
