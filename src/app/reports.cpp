#include "app/reports.h"

#include <string>

#include "app/program_title.h"
#include "platform/failure.h"
#include "platform/terminal_text.h"

namespace keldrim {

namespace {

// Why the response file could not be deleted, or an empty text when it was. The file layer's
// cause names the file, which the line of cause names already.
std::string deletionProblem(FileSystem& files, const ResponseFile& responses) {
  try {
    deleteResponseFile(files, responses);
    return {};
  } catch (...) {
    std::string why = currentCause();
    const std::string named = "cannot delete " + responses.name + ": ";
    if (why.starts_with(named)) why.erase(0, named.size());
    return why;
  }
}

// The screen lines of the error report. The screen may be lost while they are written (a pipe
// closed just now): the run has failed already, and the report goes on to its cause.
void showCheckAdvice(Console& console) {
  try {
    console.blankLines(4);
    console.setColour(colour::kRed);
    console.writeLine("Please check to see that you entered the correct file name and that");
    console.writeLine("You drew your .TFX file correctly according to the KELDRIM Docs..");
  } catch (const Failure&) {
  }
}

}  // namespace

void reportCompletion(Console& console, const JobSettings& settings) {
  console.clearScreen();
  console.blankLines(1);
  console.setColour(colour::kYellow);
  console.writeLine("Thank you for using the " + std::string(kProgramTitle) + " ");
  console.blankLines(1);
  console.setColour(colour::kCyan);
  console.write("Your Animated drawing has been saved as ");
  console.setColour(colour::kRed);
  console.writeLine(shownText(settings.outputName));
  console.setColour(colour::kCyan);
  console.blankLines(1);
  console.write("Your original, UNanimated drawing is still intact as ");
  console.setColour(colour::kRed);
  console.writeLine(shownText(settings.inputName));
  console.setColour(colour::kWhite);
}

int reportError(Console& console, FileSystem& files, const ResponseFile& responses,
                std::string_view cause) {
  showCheckAdvice(console);
  // The next run starts afresh with every question. A response file that cannot be deleted
  // (it was never created) is told on the same line; the run has failed either way.
  const std::string problem = deletionProblem(files, responses);
  if (problem.empty()) {
    console.writeError({"keldrim: ", cause});
  } else {
    console.writeError(
        {"keldrim: ", cause, "; and the response file could not be deleted: ", problem});
  }
  return 1;
}

}  // namespace keldrim
