// Not yet written.
#include "animators/mondo_font.h"
#include "platform/failure.h"
namespace keldrim {
MondoCapture captureMondoElement(const Job&) { fail("not built yet"); }
void copyMondoDrawing(const Job&, const MondoCapture&) { fail("not built yet"); }
void animateMondoFont(Job&) { fail("not built yet"); }
}  // namespace keldrim
