// Not yet written.
#include "platform/answer.h"
#include "platform/failure.h"
namespace keldrim {
float readNumberAnswer(Console&) { fail("not built yet"); }
std::string readTextAnswer(Console&) { fail("not built yet"); }
}  // namespace keldrim
