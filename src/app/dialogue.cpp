// Not yet written.
#include "app/dialogue.h"
#include "platform/failure.h"
namespace keldrim {
std::string withDrawingExtension(std::string) { fail("not built yet"); }
void askQuestions(Job&) { fail("not built yet"); }
}  // namespace keldrim
