#include "platform/windows_calls.h"
#include "support/system_errors.h"

namespace keldrim::testing {

int diskFullError() {
  return ERROR_DISK_FULL;
}
int deviceError() {
  return ERROR_IO_DEVICE;
}

}  // namespace keldrim::testing
