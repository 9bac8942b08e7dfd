// Not yet written.
#include "app/startup.h"
#include "platform/failure.h"
namespace keldrim {
std::int64_t calibrateClock(Console&, Clock&) { return 0; }
std::uint64_t pausePasses(double) { return 0; }
void showTitle(Console&, Speaker&, std::int64_t) {}
}  // namespace keldrim
