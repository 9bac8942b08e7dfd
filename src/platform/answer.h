#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace keldrim {

// Reads one answer to a numeric question: writes "? ", reads a line and takes it as one
// comma-separated number (blanks around it dropped, an empty answer is 0). An answer that is not
// exactly one number within single precision is rejected with the line "Redo from start" and a
// new "? ". Throws Failure when the input ends before an acceptable answer.
float readNumberAnswer(Console& console);

// The number that `line` reads as when typed as the answer to a numeric question (an empty
// answer is 0), or nullopt when the answer would be rejected.
std::optional<float> numberFromAnswer(std::string_view line);

// An answer without the blanks before and after it.
std::string_view trimBlanks(std::string_view text);

// Reads one answer to a name question, the same way, as text: blanks around it dropped, double
// quotes around it removed (a quoted answer may hold commas); a second field is rejected with
// "Redo from start".
std::string readTextAnswer(Console& console);

}  // namespace keldrim
