#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>

#include "platform/interrupt.h"
#include "platform/process_start.h"
#include "platform/windows_calls.h"

namespace keldrim {

namespace {

// The code pages the console had before the run, put back when the program ends: the console
// is the user's, shared with the shell that started the program. Kept where the exit handler
// can find them, which has nowhere else to look.
UINT inputCodePage = 0;
UINT outputCodePage = 0;

extern "C" void restoreCodePages() {
  if (inputCodePage != 0) ::SetConsoleCP(inputCodePage);
  if (outputCodePage != 0) ::SetConsoleOutputCP(outputCodePage);
}

}  // namespace

// Windows has neither a file-size signal nor a broken-pipe signal: a refused write comes back
// as an error of the write itself.
void ignoreOutputSignals() {}

void prepareProcess() {
  // Bytes are bytes: no LF becomes CR LF on the screen's way, no Ctrl-Z ends the input.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  // Names typed on the console and shown on it are UTF-8, as every name inside the program.
  inputCodePage = ::GetConsoleCP();
  outputCodePage = ::GetConsoleOutputCP();
  if (inputCodePage != 0 || outputCodePage != 0) {
    std::atexit(restoreCodePages);
    ::SetConsoleCP(CP_UTF8);
    ::SetConsoleOutputCP(CP_UTF8);
  }
  // A Windows program holds its files by handles, not by small numbers: a file the run opens
  // never takes the place of a missing standard stream, and writing to a missing one is lost.
  holdMemoryReserve();
  installInterruptHandlers();
}

}  // namespace keldrim
