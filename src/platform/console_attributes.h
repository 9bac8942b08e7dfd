#pragma once

#include <cstdio>
#include <string>

namespace keldrim {

// The next byte of an answer from `in` (0 to 255), or EOF. Where `in` is a console that gives
// typed text in the system's own characters alone (Windows: only ReadConsoleW reads what is
// not ASCII), the text is read so, converted to UTF-8 and held in `typed` until its bytes are
// taken (last byte first); otherwise the byte comes from the stream as it stands.
int readAnswerByte(std::FILE* in, std::string& typed);

// The screen of a console that takes no ANSI sequences, set through the system's own calls on
// standard output; the text written before is flushed by the caller. Only a system whose
// console may lack the sequences (Windows before 10) has them to do.

// Clears the screen and puts the cursor at its top left corner.
void clearConsoleScreen();
// Text colour `colour` (0 to 15, the standard numbers) on the background of `normal`.
void setConsoleColour(int colour, int normal);
// The attributes `normal`, as the console had them before the run.
void setConsoleAttributes(int normal);

}  // namespace keldrim
