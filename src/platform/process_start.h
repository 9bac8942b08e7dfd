#pragma once

namespace keldrim {

// The first thing the program does: makes sure standard input, output and error are open (on
// /dev/null where the caller closed them), so that no file the run opens takes their numbers
// and receives the screen, then notes interrupts from now on (see interrupt.h).
void prepareProcess();

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed. Ends the program with
// status 1 when even that is refused: every file opened later could land on the screen's place.
void openStandardDescriptors();

// For a run that writes drawings: a file-size limit or a closed screen must end in a reported
// failure, not end the program with a drawing half written.
void ignoreOutputSignals();

}  // namespace keldrim
