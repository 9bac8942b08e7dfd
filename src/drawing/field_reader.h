#pragma once

#include <string>
#include <string_view>

#include "drawing/string_source.h"
#include "platform/failure.h"

namespace keldrim {

// How one comma-separated field ends. A drawing's records end a line at CR (with the LF after
// it); the response file, written with any editor, also ends an item at a lone LF.
struct FieldRules {
  bool loneLineFeedEndsField = false;
};

// Reads the next comma-separated field from `source` (anything with int peek() and
// void advance(), such as StringSource or InputFile). Blanks before it are skipped; a field in
// double quotes holds everything up to the closing quote; an unquoted field runs to a comma or
// a carriage return, loses its leading tabs, its trailing blanks and any line feed within it
// (with a CR right after that LF); NUL bytes are dropped. The separator after the field is
// consumed. Throws Failure ("Input past end of file") when only blanks are left.
template <class Source>
std::string readField(Source& source, FieldRules rules = {});
// The same, and says in `separated` whether another field follows this one in its line: it
// ended at a comma, or bytes after its closing quote begin the next. A field that ends at a line
// end or at the end of the bytes is the last of its line.
template <class Source>
std::string readField(Source& source, FieldRules rules, bool& separated);

// True when nothing but blanks is left in `source` (so a further readField would fail).
template <class Source>
bool onlyBlanksLeft(Source& source);

}  // namespace keldrim

#include "drawing/field_reader_impl.h"
