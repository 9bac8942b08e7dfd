#pragma once

#include <string_view>

namespace keldrim {

// The value of the number that `text` begins with, in double precision, as a record field or
// a response-file item is read: leading blanks, tabs and line feeds skipped; blanks, tabs, line
// feeds and carriage returns ignored inside a decimal number; "&H" hexadecimal, "&O" or a bare
// "&" octal. Whatever follows the number is ignored; no number gives 0.
double textToNumber(std::string_view text);

// Rounds to single precision, as where a number is stored. A value beyond single precision
// (or not finite) is an arithmetic failure naming `what`.
float toSingle(double value, std::string_view what);

}  // namespace keldrim
