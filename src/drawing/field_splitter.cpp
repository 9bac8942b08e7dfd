// Not yet written.
#include "drawing/field_splitter.h"
#include "platform/failure.h"
namespace keldrim {
MondoRecord splitMondoRecord(std::string_view) { fail("not built yet"); }
BitRecord splitBitRecord(std::string_view) { fail("not built yet"); }
std::vector<std::string> splitFields(std::string_view, int) { fail("not built yet"); }
}  // namespace keldrim
