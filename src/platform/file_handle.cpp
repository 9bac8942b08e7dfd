/*
 * Turns a system error number into a thrown Failure that names the file as showAs() last set it.
 */
#include "platform/file_handle.h"

#include "platform/failure.h"
#include "platform/system_error_text.h"

namespace keldrim {

void FileHandle::failReading(int error) const {
  fail("cannot read " + name_ + ": " + systemErrorText(error));
}

// Never returns, so close() must finish its cleanup first.
void FileHandle::failWriting(int error) const {
  fail("cannot write " + name_ + ": " + systemErrorText(error));
}

}  // namespace keldrim
