#include "app/dialogue.h"

#include <string>
#include <string_view>

#include "drawing/element_kind.h"
#include "platform/answer.h"
#include "platform/output_replacement.h"

namespace keldrim {

namespace {

bool endsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// A name left over from a batch file ("ECHO is on") is no drawing name; the test is exact in
// case, so "echo.tfx" is an ordinary name.
bool nameNeeded(const std::string& name) {
  return name.empty() || std::string_view(name).substr(0, 4) == "ECHO";
}

void askCount(Job& job) {
  // A fraction or a value below 1 can never be a number of animations, so it is asked again.
  while (!isSettledCount(job.settings.animationCount)) {
    job.console.write("Enter number of animations in file. ");
    job.settings.animationCount = readNumberAnswer(job.console);
    job.console.blankLines(1);
  }
}

// Asked at most once: whatever the answer, the dialogue goes on.
void askName(Job& job, std::string& name, std::string_view question) {
  if (!nameNeeded(name)) return;
  job.console.write(question);
  name = readTextAnswer(job.console);
  job.console.blankLines(1);
}

std::string_view withoutExtension(std::string_view name) {
  return name.substr(0, name.size() - 4);
}

// Only warns: names that differ in letter case are caught by the file layer instead.
void warnSameName(Job& job) {
  if (withoutExtension(job.settings.inputName) == withoutExtension(job.settings.outputName)) {
    job.console.writeLine("OUTPUT FILE CANNOT BE SAME AS INPUT FILE");
  }
}

// A batch refuses an output that is its input drawing before the velocity question; a single
// animation does so when it makes its output, after the line that names the kind.
void refuseBatchOverInput(const Job& job) {
  const JobSettings& settings = job.settings;
  if (settings.animationCount > 1)
    refuseOutputOverInput(job.files, settings.outputName, settings.inputName,
                          ": a batch would write over it");
}

void askVelocity(Job& job) {
  // A velocity may have a fraction, but below 1 it is asked again.
  while (!(job.settings.velocity >= 1)) {
    job.console.write("INPUT VELOCITY ");
    job.settings.velocity = readNumberAnswer(job.console);
  }
}

}  // namespace

std::string withDrawingExtension(std::string name) {
  // Exact in case: "DRAW.Tfx" still gets ".TFX" appended.
  if (!endsWith(name, ".tfx") && !endsWith(name, ".TFX")) name += ".TFX";
  return name;
}

void askQuestions(Job& job) {
  JobSettings& settings = job.settings;
  askCount(job);
  askName(job, settings.inputName, "Enter name of Input TFX file ");
  settings.inputName = withDrawingExtension(settings.inputName);
  askName(job, settings.outputName, "Enter name of Output TFX file ");
  settings.outputName = withDrawingExtension(settings.outputName);
  warnSameName(job);
  refuseBatchOverInput(job);
  askVelocity(job);
}

}  // namespace keldrim
