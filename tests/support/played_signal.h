#pragma once

#include <csignal>

#include "platform/interrupt.h"

namespace keldrim::testing {

// Puts back the default action of every signal the program notes (see interrupt.h), which
// are each system's own (played_signal_posix.cpp, played_signal_windows.cpp).
void restoreNotedSignals();

// Sends `signal` to this process, where the program's own handlers note it as in a real run.
// The default action comes first, so that a test run started with the signal ignored (nohup, a
// background job) still has it noted.
inline void playSignal(int signal) {
  std::signal(signal, SIG_DFL);
  installInterruptHandlers();
  std::raise(signal);
}

// After a played signal: the noted signal forgotten and the default actions back, so that the
// next test in the same process starts as a fresh run does.
inline void endPlayedSignals() {
  forgetInterrupt();
  restoreNotedSignals();
}

}  // namespace keldrim::testing
