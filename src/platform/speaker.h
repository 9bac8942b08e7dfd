#pragma once

namespace keldrim {

// The speaker of the drawings' home system: a foreground mode, in which the program waits until
// a tone has ended, and tones measured in clock ticks (about 18.2 a second).
class Speaker {
 public:
  virtual ~Speaker() = default;
  virtual void setForegroundMode() = 0;
  virtual void tone(double frequencyHz, double ticks) = 0;
};

}  // namespace keldrim
