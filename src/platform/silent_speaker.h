#pragma once

#include "platform/speaker.h"

namespace keldrim {

// There is no such speaker here: a tone is a silent wait of its length in foreground mode.
class SilentSpeaker final : public Speaker {
 public:
  void setForegroundMode() override { foreground_ = true; }
  void tone(double frequencyHz, double ticks) override;

 private:
  bool foreground_ = false;
};

}  // namespace keldrim
