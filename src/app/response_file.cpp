// Not yet written.
#include "app/response_file.h"
#include "platform/failure.h"
namespace keldrim {
void readResponseFile(FileSystem&, JobSettings&) { fail("not built yet"); }
}  // namespace keldrim
