#include "app/command_line.h"

#include <string>

#include "app/dialogue.h"

namespace keldrim {
namespace {

constexpr std::string_view kUsage =
    "Usage: keldrim [--help | --version]\n"
    "       keldrim --preview DRAWING [PAGE]\n"
    "\n"
    "Animates the element at the end of a .TFX drawing. Run it with no argument in the\n"
    "folder that holds the drawing: it asks for the number of animations, the input and\n"
    "output drawings and the velocity (and, for icons, how many), unless the response\n"
    "file keldrim.cfg in that folder gives the answers. The input drawing is not changed.\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n"
    "  --preview  write PAGE (DRAWING.html by default), a page that plays the\n"
    "             drawing's frames in a browser, and print its name\n"
    "\n"
    "Exit status: 0 when the animated drawing was saved, 1 after the error report,\n"
    "2 for an unknown argument; with --preview, 0 when the page was written, 1 when not.\n"
    "The KELDRIM Docs: man keldrim.\n";

// Writes all of `text`; false when the stream refuses it.
bool writeAll(std::FILE* stream, std::string_view text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
  return std::fflush(stream) == 0 && written;
}

}  // namespace

Request readCommandLine(int argc, const char* const argv[]) {
  if (argc <= 1) return Request::kRun;
  const std::string_view argument = argv[1];
  if (argument == "--preview") return argc == 3 || argc == 4 ? Request::kPreview : Request::kMisuse;
  if (argc > 2) return Request::kMisuse;
  if (argument == "--help") return Request::kHelp;
  if (argument == "--version") return Request::kVersion;
  return Request::kMisuse;
}

PreviewRequest readPreviewRequest(int argc, const char* const argv[]) {
  PreviewRequest request{withDrawingExtension(argv[2]), std::nullopt};
  if (argc == 4) request.pageName = argv[3];
  return request;
}

std::string_view usageText() {
  return kUsage;
}

int answerRequest(Request request, std::FILE* out, std::FILE* err) {
  switch (request) {
    case Request::kHelp:
      return writeAll(out, kUsage) ? 0 : 1;
    case Request::kVersion:
      return writeAll(out, std::string(kProgramTitle) + "\n") ? 0 : 1;
    case Request::kMisuse:
    case Request::kRun:
    case Request::kPreview:
      break;
  }
  writeAll(err, kUsage);
  return 2;
}

}  // namespace keldrim
