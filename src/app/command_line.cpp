#include "app/command_line.h"

#include <array>
#include <cerrno>
#include <map>
#include <optional>
#include <vector>

#include "app/dialogue.h"
#include "app/program_title.h"
#include "drawing/element_kind.h"
#include "platform/answer.h"
#include "platform/standard_stream.h"
#include "platform/system_error_text.h"

namespace keldrim {
namespace {

constexpr std::string_view kUsage =
    "Usage: keldrim\n"
    "       keldrim [--count N] [--icons N] [--quiet] --velocity V INPUT OUTPUT\n"
    "       keldrim --preview DRAWING [PAGE]\n"
    "       keldrim --help | --version\n"
    "\n"
    "Animates the element at the end of a .TFX drawing. Run with no argument in the folder\n"
    "that holds the drawing, it asks for the number of animations, the input and output\n"
    "drawings and the velocity (and, for icons, how many), unless the response file\n"
    "keldrim.cfg in that folder gives the answers.\n"
    "\n"
    "Given INPUT, OUTPUT and a velocity, it animates INPUT into OUTPUT at once: no start-up\n"
    "screens, no questions, no response file. The names follow the dialogue's rules (\".TFX\"\n"
    "is added unless a name ends in .tfx or .TFX; letter case is ignored in finding a file).\n"
    "OUTPUT is replaced only when the animation succeeds. The input drawing is not changed.\n"
    "\n"
    "With --preview it writes PAGE (by default DRAWING's name with .html for .TFX), a\n"
    "page that plays the drawing's frames in a browser, and prints the page's name.\n"
    "\n"
    "  --velocity V  the velocity, a number of at least 1 (required)\n"
    "  --count N     how many elements to animate from the end of the drawing (default 1)\n"
    "  --icons N     how many icons a group of icons has, when the drawing holds one\n"
    "  --quiet       print nothing; otherwise one line per element: its kind and frames\n"
    "  --preview     write the preview page of DRAWING instead of animating it\n"
    "  -h, --help    show this text and exit\n"
    "  --version     show the version and exit\n"
    "\n"
    "Exit status: 0 when the animated drawing (or the preview page) was saved; 1 after the\n"
    "error report or when the animation (or the preview) failed; 2 for a usage error.\n"
    "The KELDRIM Docs: man keldrim.\n";

// What follows the problem of a usage error.
constexpr std::string_view kTryHelp = "Try 'keldrim --help' for more information.\n";

// An option by its long name, and whether a value goes with it.
struct KnownOption {
  std::string_view name;
  bool takesValue;
};

constexpr std::array<KnownOption, 7> kOptions{{{"--count", true},
                                               {"--icons", true},
                                               {"--quiet", false},
                                               {"--velocity", true},
                                               {"--preview", false},
                                               {"--help", false},
                                               {"--version", false}}};

const KnownOption* findOption(std::string_view name) {
  if (name == "-h") name = "--help";
  for (const KnownOption& option : kOptions) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

// A lone "-" is a name, as is anything after "--".
bool isOption(std::string_view argument) {
  return argument.size() > 1 && argument.front() == '-';
}

// The arguments sorted into options (by long name, with their values as given) and names,
// with the first problem met on the way.
struct SortedArguments {
  std::map<std::string_view, std::string> options;
  std::vector<std::string> names;
  std::string problem;

  void note(std::string text) {
    if (problem.empty()) problem = std::move(text);
  }
  bool has(std::string_view option) const { return options.count(option) != 0; }
};

// Sorts the option at argv[at] into `sorted`; gives the index of the last argument it took
// (a value given apart is the argument after it, whatever that looks like).
int sortOption(SortedArguments& sorted, int at, int argc, const char* const argv[]) {
  const std::string_view argument = argv[at];
  const std::size_t equals = argument.find('=');
  const std::string_view name = argument.substr(0, equals);
  const KnownOption* option = findOption(name);
  if (option == nullptr) {
    sorted.note("unknown option " + std::string(name));
    return at;
  }
  std::optional<std::string> value;
  if (equals != std::string_view::npos) {
    value = std::string(argument.substr(equals + 1));
  } else if (option->takesValue && at + 1 < argc) {
    value = argv[++at];
  }
  const std::string shown(option->name);
  if (option->takesValue && !value) sorted.note("option " + shown + " needs a value");
  if (!option->takesValue && value) sorted.note("option " + shown + " takes no value");
  if (sorted.has(option->name)) sorted.note("option " + shown + " is given twice");
  sorted.options[option->name] = value.value_or("");
  return at;
}

SortedArguments sortArguments(int argc, const char* const argv[]) {
  SortedArguments sorted;
  bool optionsEnded = false;
  for (int at = 1; at < argc; ++at) {
    const std::string_view argument = argv[at];
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && isOption(argument)) {
      at = sortOption(sorted, at, argc, argv);
    } else {
      sorted.names.emplace_back(argument);
    }
  }
  return sorted;
}

CommandLine usageError(std::string problem) {
  CommandLine commandLine;
  commandLine.mode = Mode::kUsageError;
  commandLine.problem = std::move(problem);
  return commandLine;
}

// A number in the grammar of a typed answer (an empty value reads as 0, as an empty answer).
// A velocity may have a fraction; a count must be whole. Below 1 neither is one.
std::optional<float> velocityValue(const std::string& text) {
  const std::optional<float> value = numberFromAnswer(text);
  if (!value || !(*value >= 1)) return std::nullopt;
  return value;
}

std::optional<float> countValue(const std::string& text) {
  const std::optional<float> value = numberFromAnswer(text);
  if (!value || !isSettledCount(*value)) return std::nullopt;
  return value;
}

// Reads the value of `option` into `target` when it was given; false, with the problem noted,
// when the value does not pass.
template <class Read>
bool readNumber(SortedArguments& sorted, std::string_view option, std::string_view kind, Read read,
                float& target) {
  if (!sorted.has(option)) return true;
  const std::string& text = sorted.options.at(option);
  const std::optional<float> value = read(text);
  if (!value) {
    sorted.note("option " + std::string(option) + " needs " + std::string(kind) +
                " of at least 1, not \"" + text + "\"");
    return false;
  }
  target = *value;
  return true;
}

// Checks the names and the velocity that every animation needs, in the order a user fixes
// them.
void checkAnimationArguments(SortedArguments& sorted) {
  const std::vector<std::string>& names = sorted.names;
  if (names.size() > 2) sorted.note("an extra name: " + names[2]);
  if (names.empty()) sorted.note("missing the input and output drawing names");
  if (names.size() == 1) sorted.note("missing the output drawing name");
  if (!names.empty() && names[0].empty()) sorted.note("the input drawing name is empty");
  if (names.size() > 1 && names[1].empty()) sorted.note("the output drawing name is empty");
  if (!sorted.has("--velocity")) sorted.note("missing option --velocity V");
}

CommandLine animationOf(SortedArguments sorted) {
  CommandLine commandLine;
  commandLine.mode = Mode::kAnimation;
  JobSettings& settings = commandLine.animation.settings;
  settings.animationCount = 1;
  checkAnimationArguments(sorted);
  if (readNumber(sorted, "--count", "a whole number", countValue, settings.animationCount) &&
      sorted.has("--count")) {
    settings.animationCountText = trimBlanks(sorted.options.at("--count"));
  }
  readNumber(sorted, "--icons", "a whole number", countValue, settings.iconCount);
  readNumber(sorted, "--velocity", "a number", velocityValue, settings.velocity);
  if (!sorted.problem.empty()) return usageError(sorted.problem);
  settings.inputName = withDrawingExtension(sorted.names[0]);
  settings.outputName = withDrawingExtension(sorted.names[1]);
  commandLine.animation.quiet = sorted.has("--quiet");
  return commandLine;
}

// A preview takes a drawing and perhaps a page, and none of the animation's options.
CommandLine previewOf(SortedArguments sorted) {
  const std::vector<std::string>& names = sorted.names;
  for (const auto& [option, value] : sorted.options) {
    if (option != "--preview")
      sorted.note("option " + std::string(option) + " does not go with --preview");
  }
  if (names.empty()) sorted.note("missing the drawing name after --preview");
  if (names.size() > 2) sorted.note("an extra name: " + names[2]);
  if (!names.empty() && names[0].empty()) sorted.note("the drawing name is empty");
  if (names.size() > 1 && names[1].empty()) sorted.note("the page name is empty");
  if (!sorted.problem.empty()) return usageError(sorted.problem);
  CommandLine commandLine;
  commandLine.mode = Mode::kPreview;
  commandLine.preview.drawingName = withDrawingExtension(names[0]);
  if (names.size() > 1) commandLine.preview.pageName = names[1];
  return commandLine;
}

// The help and the version go to standard output; one that takes no more says why on standard
// error, as a run's screen does.
int answerOn(std::FILE* out, std::FILE* err, std::string_view text) {
  if (writeAll(out, text)) return 0;
  const int error = errno;
  return reportCause(err, "standard output takes no more: " + systemErrorText(error));
}

}  // namespace

CommandLine readCommandLine(int argc, const char* const argv[]) {
  if (argc <= 1) return CommandLine{};
  SortedArguments sorted = sortArguments(argc, argv);
  // Help and the version are answered whatever else stands beside them.
  if (sorted.has("--help")) return CommandLine{Mode::kHelp, {}, {}, {}};
  if (sorted.has("--version")) return CommandLine{Mode::kVersion, {}, {}, {}};
  if (sorted.has("--preview")) return previewOf(std::move(sorted));
  return animationOf(std::move(sorted));
}

int answerRequest(const CommandLine& commandLine, std::FILE* out, std::FILE* err) {
  switch (commandLine.mode) {
    case Mode::kHelp:
      return answerOn(out, err, kUsage);
    case Mode::kVersion:
      return answerOn(out, err, std::string(kProgramTitle) + "\n");
    case Mode::kUsageError:
    case Mode::kDialogue:
    case Mode::kAnimation:
    case Mode::kPreview:
      break;
  }
  // The problem may quote an argument, which may hold any byte: it stays one line. The usage
  // itself would bury it, so only the way to it follows.
  reportCause(err, commandLine.problem);
  writeAll(err, kTryHelp);
  return 2;
}

}  // namespace keldrim
