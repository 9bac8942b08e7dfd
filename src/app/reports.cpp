#include "app/reports.h"

#include <string>

#include "app/program_title.h"

namespace keldrim {

namespace {

// The response file as the error report names it; the file layer matches names without
// regard to case, so this is "keldrim.cfg".
constexpr const char* kResponseFileToDelete = "KELDRIM.CFG";

void writeCause(Console& console, std::string_view cause) {
  console.writeError("keldrim: " + std::string(cause));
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
  console.writeLine(settings.outputName);
  console.setColour(colour::kCyan);
  console.blankLines(1);
  console.write("Your original, UNanimated drawing is still intact as ");
  console.setColour(colour::kRed);
  console.writeLine(settings.inputName);
  console.setColour(colour::kWhite);
}

int reportError(Console& console, FileSystem& files, const Failure& failure) {
  console.blankLines(4);
  console.setColour(colour::kRed);
  console.writeLine("Please check to see that you entered the correct file name and that");
  console.writeLine("You drew your .TFX file correctly according to the KELDRIM Docs..");
  writeCause(console, failure.cause());
  // The next run starts afresh with every question. A response file that cannot be deleted
  // (it was never created) is told on standard error; the run has failed either way.
  try {
    files.remove(kResponseFileToDelete);
  } catch (const Failure& cannotDelete) {
    writeCause(console, cannotDelete.cause());
  }
  return 1;
}

}  // namespace keldrim
