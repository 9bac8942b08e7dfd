#include <cerrno>

#include "support/system_errors.h"

namespace keldrim::testing {

int diskFullError() {
  return ENOSPC;
}
int deviceError() {
  return EIO;
}

}  // namespace keldrim::testing
