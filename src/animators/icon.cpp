// Not yet written.
#include "animators/icon.h"
#include "platform/failure.h"
namespace keldrim {
IconCapture captureIcons(const Job&) { fail("not built yet"); }
void writeIconFrames(const Job&, const IconCapture&) { fail("not built yet"); }
void animateIcons(Job&) { fail("not built yet"); }
}  // namespace keldrim
