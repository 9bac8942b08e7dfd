// Not yet written.
#include "platform/speaker.h"
#include "platform/failure.h"
namespace keldrim {
void SilentSpeaker::tone(double, double) {}
}  // namespace keldrim
