/*
 * Gives the signals noted on Windows their default actions again.
 */
#include <csignal>
#include <initializer_list>

#include "support/played_signal.h"

namespace keldrim::testing {

void restoreNotedSignals() {
  // SIGBREAK is Ctrl+Break, a Windows addition to standard C.
  for (int signal : {SIGINT, SIGBREAK, SIGTERM}) std::signal(signal, SIG_DFL);
}

}  // namespace keldrim::testing
