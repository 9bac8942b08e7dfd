// Not yet written.
#include "batch/batch.h"
#include "platform/failure.h"
namespace keldrim {
void runBatch(Job&) { fail("not built yet"); }
}  // namespace keldrim
