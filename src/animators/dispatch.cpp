// Not yet written.
#include "animators/dispatch.h"
#include "platform/failure.h"
namespace keldrim {
void dispatchElement(Job&) { fail("not built yet"); }
}  // namespace keldrim
