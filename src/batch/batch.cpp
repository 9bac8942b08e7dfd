#include "batch/batch.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "animators/dispatch.h"
#include "batch/cut_plan.h"
#include "batch/scratch_folder.h"
#include "platform/failure.h"

namespace keldrim {

namespace {

// Every block starts with three lines of eleven blanks, which the final filter drops again
// wherever an animator passes them on.
constexpr std::string_view kBlockLead = "           ";

// The batch output keeps no empty line and no line that begins with three blanks.
bool keptInOutput(std::string_view line) {
  return !line.empty() && !line.starts_with("   ");
}

// How many elements to cut off: the count, which the questions make a whole number.
std::uint64_t passCount(float animationCount) {
  if (!(animationCount > 1) || std::floor(animationCount) != animationCount) {
    fail("the number of animations of a batch must be a whole number above 1");
  }
  // No drawing has this many elements: the cutting fails long before.
  if (animationCount >= 9.0e18f) return UINT64_MAX;
  return static_cast<std::uint64_t>(animationCount);
}

// Writes the block file: the three lead lines, then the element's lines from `drawing`.
void writeBlock(Job& job, InputFile& drawing, const std::string& name, std::uint64_t lines) {
  OutputFile block = job.files.openForWriting(name);
  for (int k = 0; k < 3; ++k) block.writeLine(kBlockLead);
  for (std::uint64_t k = 0; k < lines; ++k) block.writeLine(drawing.readLine());
  block.close();
}

// Animates one block into its result file with the job's answers; the icon count that the
// detection settles holds for the rest of the batch.
void animateBlock(Job& job, const std::string& blockName, const std::string& resultName) {
  const JobSettings& answers = job.settings;
  Job blockJob{JobSettings{answers.animationCount, blockName, resultName, answers.velocity,
                           answers.iconCount},
               job.console, job.files};
  dispatchElement(blockJob);
  job.settings.iconCount = blockJob.settings.iconCount;
}

void appendLines(FileSystem& files, const std::string& from, OutputFile& to) {
  InputFile source = files.openForReading(from);
  std::string_view line;
  while (source.nextLine(line)) to.writeLine(line);
  source.close();
}

// Animates the elements in drawing order (the last pass first) and joins their results. The
// block and result files go as soon as their element is joined, so the next element makes
// them anew: emptying a file that still holds bytes costs far more on ext4 than making a new
// one, and then forces the new bytes to the disk when the file is closed.
void animateElements(Job& job, InputFile& drawing, const CutPlan& plan,
                     const ScratchFolder& scratch, const std::string& joinName) {
  const std::string blockName = scratch.file("KEL.DAT");
  const std::string resultName = scratch.file("OUTF.DAT");
  OutputFile join = job.files.openForWriting(joinName);
  drawing.seek(plan.elementsStart);
  for (auto lines = plan.elementLines.rbegin(); lines != plan.elementLines.rend(); ++lines) {
    writeBlock(job, drawing, blockName, *lines);
    animateBlock(job, blockName, resultName);
    appendLines(job.files, resultName, join);
    job.files.remove(blockName);
    job.files.remove(resultName);
  }
  join.close();
}

// The output drawing, written only now: the rest of the drawing, then the joined results,
// both through the filter. The drawing stays open meanwhile, so an output that is the drawing
// itself is refused by the file layer.
void writeOutput(Job& job, InputFile& drawing, std::uint64_t restLines,
                 const std::string& joinName) {
  InputFile join = job.files.openForReading(joinName);
  drawing.seek(0);
  OutputFile output = job.files.openForWriting(job.settings.outputName);
  std::string_view line;
  for (std::uint64_t k = 0; k < restLines; ++k) {
    if (!drawing.nextLine(line)) fail("Input past end of file: " + drawing.name());
    if (keptInOutput(line)) output.writeLine(line);
  }
  while (join.nextLine(line)) {
    if (keptInOutput(line)) output.writeLine(line);
  }
  join.close();
  output.close();
}

}  // namespace

void runBatch(Job& job) {
  std::uint64_t passes = passCount(job.settings.animationCount);
  const JobSettings& answers = job.settings;
  if (job.files.sameFile(answers.inputName, answers.outputName)) {
    fail("the output drawing " + answers.outputName + " is the input drawing " + answers.inputName);
  }
  InputFile drawing = job.files.openForReading(answers.inputName);
  CutPlan plan = planCuts(job, drawing, passes);
  ScratchFolder scratch(job.files);
  std::string joinName = scratch.file("JOIN.DAT");
  animateElements(job, drawing, plan, scratch, joinName);
  writeOutput(job, drawing, plan.restLines, joinName);
  drawing.close();
}

}  // namespace keldrim
