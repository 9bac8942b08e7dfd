#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "animators/job.h"
#include "preview/preview.h"

namespace keldrim {

// What the command line asks for: with no argument, the dialogue; with the names of the input
// and output drawings and a velocity, an animation without screens or questions; with
// --preview and a drawing, the drawing's preview page.
enum class Mode { kDialogue, kAnimation, kPreview, kHelp, kVersion, kUsageError };

// An animation asked for on the command line: the answers that the dialogue would have
// collected (the names with the ".TFX" rule applied, an icon count of 0 when not given), and
// whether the run prints its result lines.
struct AnimationRequest {
  JobSettings settings;
  bool quiet = false;
};

struct CommandLine {
  Mode mode = Mode::kDialogue;
  AnimationRequest animation;  // for kAnimation
  std::string problem;         // for kUsageError: what is wrong, e.g. "unknown option --x"
  PreviewRequest preview;      // for kPreview: the drawing with the ".TFX" rule applied
};

// Reads the arguments after the program's name. "--help" or "-h" anywhere among the options is
// a help request, else "--version" a version request, else "--preview" a preview of the
// drawing that the names give (and perhaps its page); any other argument asks for an
// animation, and anything that does not make a whole one is a usage error.
CommandLine readCommandLine(int argc, const char* const argv[]);

// Answers a help, version or usage-error request: the usage or the version on `out`, or the
// problem as "keldrim: <problem>" and the line "Try 'keldrim --help' for more information." on
// `err`. Returns the exit status: 0, or 2 for a usage error (1 when `out` cannot be written).
int answerRequest(const CommandLine& commandLine, std::FILE* out, std::FILE* err);

}  // namespace keldrim
