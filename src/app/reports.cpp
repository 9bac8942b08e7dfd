// Not yet written.
#include "app/reports.h"
#include "platform/failure.h"
namespace keldrim {
void reportCompletion(Console&, const JobSettings&) { fail("not built yet"); }
int reportError(Console&, FileSystem&, const Failure&) { return 1; }
}  // namespace keldrim
