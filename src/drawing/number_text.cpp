// Not yet written.
#include "drawing/number_text.h"
#include "platform/failure.h"
namespace keldrim {
double textToNumber(std::string_view) { fail("not built yet"); }
float toSingle(double, std::string_view) { fail("not built yet"); }
std::string standardNumberText(float) { fail("not built yet"); }
std::string numberText(float) { fail("not built yet"); }
std::string coordinateText(float) { fail("not built yet"); }
std::string recordField(std::string_view) { fail("not built yet"); }
}  // namespace keldrim
