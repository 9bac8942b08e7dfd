#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "platform/failure.h"
#include "platform/interrupt.h"

namespace keldrim {

namespace {

// The one state of the program outside the objects of the run: a handler has nowhere else to
// put it.
volatile std::sig_atomic_t noticed = 0;

constexpr int kInterrupts[] = {SIGINT, SIGHUP, SIGTERM, SIGQUIT};

extern "C" void onInterrupt(int signal) {
  // The first signal is the one the program ends by.
  if (noticed == 0) noticed = signal;
}

void noteFrom(int signal) {
  struct sigaction current {};
  if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = onInterrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a read that waits returns with EINTR
  ::sigaction(signal, &action, nullptr);
}

}  // namespace

void installInterruptHandlers() {
  for (int signal : kInterrupts) noteFrom(signal);
}

int noticedInterrupt() noexcept {
  return noticed;
}

void forgetInterrupt() noexcept {
  noticed = 0;
}

void throwIfInterrupted() {
  if (noticed != 0) fail("interrupted by signal " + std::to_string(noticed));
}

int endOfProgram(int status) {
  const int signal = noticed;
  // A run that succeeded has its output in place: a signal that came too late to stop it
  // changes nothing.
  if (signal == 0 || status == 0) return status;
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal, &action, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(signal);
  // Only a signal that cannot end the program comes back here.
  return 128 + signal;
}

}  // namespace keldrim
