#pragma once

#include <string>

#include "platform/console.h"

namespace keldrim {

// Reads one answer to a numeric question: writes "? ", reads a line and takes it as one
// comma-separated number (blanks around it dropped, an empty answer is 0). An answer that is not
// exactly one number within single precision is rejected with the line "Redo from start" and a
// new "? ". Throws Failure when the input ends before an acceptable answer.
float readNumberAnswer(Console& console);

// Reads one answer to a name question, the same way, as text: blanks around it dropped, double
// quotes around it removed (a quoted answer may hold commas); a second field is rejected with
// "Redo from start".
std::string readTextAnswer(Console& console);

}  // namespace keldrim
