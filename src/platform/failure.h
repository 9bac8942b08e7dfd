#pragma once

#include <exception>
#include <new>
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

// The cause of the exception being handled, for a trap that must end every failure in its
// report: a Failure's own cause, "out of memory", the system's words, or "unknown failure".
// The texts are fixed or held by the exception, so finding them needs no memory. Call it only
// inside a catch block; the text lives as long as that block.
inline const char* currentCause() noexcept {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return "out of memory";
  } catch (const std::exception& other) {
    return other.what();
  } catch (...) {
    return "unknown failure";
  }
}

}  // namespace keldrim
