#pragma once

#include <cstdio>
#include <string_view>

#include "preview/preview.h"

namespace keldrim {

// The program's name and version, as the title box and the completion screen show it.
inline constexpr std::string_view kProgramTitle = "KELDRIM v 1.10";

// What the command line asks for. The program itself takes no arguments: it asks its
// questions instead. Only a help, a version and a preview request are known besides.
enum class Request { kRun, kHelp, kVersion, kPreview, kMisuse };

// Reads the arguments after the program's name: none is a run; "--help" or "--version" alone
// is that request; "--preview" with a drawing and perhaps a page is a preview; anything else
// is a misuse.
Request readCommandLine(int argc, const char* const argv[]);

// The preview that a kPreview command line asks for: the drawing named as a typed input name
// is (".TFX" appended unless it ends in ".tfx" or ".TFX"), and the page when one is given.
PreviewRequest readPreviewRequest(int argc, const char* const argv[]);

// The short usage text, ending with a line end.
std::string_view usageText();

// Answers a help, version or misuse request: the usage or the version on `out`, or the usage on
// `err` for a misuse. Returns the exit status: 0, or 2 for a misuse (1 when `out` cannot be
// written).
int answerRequest(Request request, std::FILE* out, std::FILE* err);

}  // namespace keldrim
