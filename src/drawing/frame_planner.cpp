// Not yet written.
#include "drawing/frame_planner.h"
#include "platform/failure.h"
namespace keldrim {
FramePlan planFrames(std::span<const float>, std::span<const float>, float, ZeroSteps, std::int64_t) { fail("not built yet"); }
PositionTable::PositionTable(const FramePlan&, std::span<const float>, std::span<const float>, int) : lastRow_(0), markedFrom_(0) { fail("not built yet"); }
bool PositionTable::nextRow(std::span<TableCell>) { fail("not built yet"); }
std::string tableCellText(TableCell, float) { fail("not built yet"); }
}  // namespace keldrim
