#pragma once

namespace keldrim {

// The first thing the program does: makes sure standard input, output and error are open (on
// /dev/null where the caller closed them), so that no file the run opens takes their numbers
// and receives the screen; holds back a little memory, so that running out of it later is
// thrown as std::bad_alloc and reported like any failure instead of aborting the program (with
// too little even for that, it ends at once: "keldrim: out of memory", status 1); then notes
// interrupts from now on (see interrupt.h). Ends the program with status 1 when even /dev/null
// cannot be opened: every file opened later could land on the screen's place.
void prepareProcess();

}  // namespace keldrim
