// Not yet written.
#include "drawing/element_kind.h"
#include "platform/failure.h"
namespace keldrim {
ElementKind kindOfLastLine(std::string_view) { fail("not built yet"); }
void settleIconCount(Job&) { fail("not built yet"); }
ElementKind detectElementKind(Job&) { fail("not built yet"); }
}  // namespace keldrim
