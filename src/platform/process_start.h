#pragma once

namespace keldrim {

// The first thing the program does: makes sure standard input, output and error are open (on
// /dev/null where the caller closed them), so that no file the run opens takes their numbers
// and receives the screen, then notes interrupts from now on (see interrupt.h). Ends the
// program with status 1 when even /dev/null cannot be opened: every file opened later could
// land on the screen's place.
void prepareProcess();

}  // namespace keldrim
