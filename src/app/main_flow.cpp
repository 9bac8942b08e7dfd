// Not yet written.
#include "app/main_flow.h"
#include "platform/failure.h"
namespace keldrim {
int runMainFlow(Platform&) { return 1; }
}  // namespace keldrim
