#include "platform/system_error_text.h"

namespace keldrim {

// A POSIX system's calls report in errno, as the C library's do.
std::string systemErrorText(int error) {
  return standardErrorText(error);
}

}  // namespace keldrim
