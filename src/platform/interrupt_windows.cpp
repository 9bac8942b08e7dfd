#include <atomic>
#include <csignal>
#include <initializer_list>
#include <string>

#include "platform/failure.h"
#include "platform/interrupt.h"
#include "platform/windows_calls.h"

namespace keldrim {

namespace {

// The one state of the program outside the objects of the run: the console's handler runs on
// a thread of its own and has nowhere else to put it. It holds the signal that the event
// stands for: SIGINT for Ctrl-C, SIGBREAK for Ctrl-Break, SIGTERM for a closed window, a
// log-off or a shut-down.
std::atomic<int> noticed{0};

// The status that Windows programs end with after Ctrl-C (STATUS_CONTROL_C_EXIT).
constexpr DWORD kControlCExit = 0xC000013A;

// The first event is the one the program ends by.
void noteInterrupt(int signal) noexcept {
  int none = 0;
  noticed.compare_exchange_strong(none, signal);
}

// The C library's signals of the same events (raise() among them) are noted alike.
extern "C" void onSignal(int signal) {
  noteInterrupt(signal);
}

// The process ends when the console's handler returns from a closed window: the handler waits
// while the main thread cleans up and ends the program itself (the system allows a few
// seconds).
[[noreturn]] void waitForTheEnd() {
  for (;;) ::Sleep(INFINITE);
}

BOOL WINAPI onConsoleEvent(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
      noteInterrupt(SIGINT);
      return TRUE;
    case CTRL_BREAK_EVENT:
      noteInterrupt(SIGBREAK);
      return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      noteInterrupt(SIGTERM);
      waitForTheEnd();
    default:
      return FALSE;
  }
}

}  // namespace

void installInterruptHandlers() {
  for (int signal : {SIGINT, SIGBREAK, SIGTERM}) std::signal(signal, onSignal);
  ::SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

int noticedInterrupt() noexcept {
  return noticed.load();
}

void forgetInterrupt() noexcept {
  noticed.store(0);
}

void throwIfInterrupted() {
  const int signal = noticed.load();
  if (signal == 0) return;
  if (signal == SIGINT) fail("interrupted by Ctrl-C");
  if (signal == SIGBREAK) fail("interrupted by Ctrl-Break");
  if (signal == SIGTERM) fail("interrupted: the console was closed");
  fail("interrupted by signal " + std::to_string(signal));
}

int endOfProgram(int status) {
  if (noticed.load() == 0) return status;
  return static_cast<int>(kControlCExit);
}

}  // namespace keldrim
