// Not yet written.
#include "animators/bit_text.h"
#include "platform/failure.h"
namespace keldrim {
void animateBitText(Job&) { fail("not built yet"); }
}  // namespace keldrim
