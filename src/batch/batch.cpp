#include "batch/batch.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "animators/dispatch.h"
#include "batch/block_file.h"
#include "batch/cut_plan.h"
#include "batch/kept_lines.h"
#include "batch/scratch_folder.h"
#include "drawing/line_reader.h"
#include "platform/failure.h"

namespace keldrim {

namespace {

// How many elements to cut off: the count, which the questions make a whole number.
std::uint64_t passCount(float animationCount) {
  if (!(animationCount > 1) || std::floor(animationCount) != animationCount) {
    fail("the number of animations of a batch must be a whole number above 1");
  }
  // No drawing has this many elements: the cutting fails long before.
  if (animationCount >= 9.0e18f) return UINT64_MAX;
  return static_cast<std::uint64_t>(animationCount);
}

// What a message calls an element: where it stands in the user's drawing, never a scratch file.
std::string elementName(std::uint64_t fromTheEnd, const std::string& drawing,
                        std::uint64_t firstLine, std::uint64_t lines) {
  std::string name = "element " + std::to_string(fromTheEnd) + " from the end of " + drawing;
  if (lines == 0) return name + " (no lines)";
  if (lines == 1) return name + " (line " + std::to_string(firstLine) + ")";
  return name + " (lines " + std::to_string(firstLine) + " to " +
         std::to_string(firstLine + lines - 1) + ")";
}

// Animates one element from its block onto the end of the join, with the job's answers; the
// icon count that the detection settles holds for the rest of the batch.
ElementResult animateBlock(Job& job, BlockFile& block, OutputFile& join, std::uint64_t firstLine) {
  const JobSettings& answers = job.settings;
  Job elementJob{JobSettings{answers.animationCount, block.name(), join.name(), answers.velocity,
                             answers.iconCount},
                 job.console, job.files, &block};
  elementJob.insideBatch = true;
  elementJob.asksQuestions = job.asksQuestions;
  // The block's own lead lines come before the element's first line.
  elementJob.lineShift =
      static_cast<std::int64_t>(firstLine) - static_cast<std::int64_t>(kBlockLeadLines) - 1;
  const ElementResult result = dispatchElement(elementJob, join);
  job.settings.iconCount = elementJob.settings.iconCount;
  return result;
}

// Animates the elements in drawing order (the last pass first) and joins their results: each
// animator reads its block, in memory unless it is large, and writes straight onto the end of
// the join. Gives the join open for reading; the scratch folder is gone by then, so it is
// never left behind while the output is written, and its removal does not wait behind the
// output's bytes on their way to the disk.
InputFile animateElements(Job& job, InputFile& drawing, const CutPlan& plan,
                          std::vector<ElementResult>& results) {
  ScratchFolder scratch(job.files, job.settings.outputName);
  const std::string joinName = scratch.file("JOIN.DAT");
  OutputFile join = scratch.openForWriting("JOIN.DAT");
  BlockFile block(job.files, scratch);
  LineReader elements(drawing, plan.elementsStart);
  std::uint64_t firstLine = plan.restLines + 1;
  for (std::size_t k = plan.elementLines.size(); k-- > 0;) {
    const std::uint64_t lines = plan.elementLines[k];
    // A block that does not end with an element fails in the detection, which names it: as
    // the drawing short of the elements asked for.
    block.write(elements, lines, plan.elementBytes[k],
                plan.endsWithElement[k]
                    ? elementName(k + 1, job.settings.inputName, firstLine, lines)
                    : plan.shortOfElements);
    results.push_back(animateBlock(job, block, join, firstLine));
    firstLine += lines;
  }
  join.close();
  // An open file keeps its bytes after its name is gone.
  return job.files.openForReading(joinName);
}

// The output drawing, written only now: the rest of the drawing, then the joined results,
// both through the filter.
void writeOutput(InputFile& drawing, std::uint64_t restEnd, InputFile& join, OutputFile& output) {
  copyKeptLines(drawing, 0, restEnd, output);
  copyKeptLines(join, 0, join.size(), output);
  join.close();
}

// The batch: the last N elements of the drawing (N the count, above 1), animated one after the
// other; the output is written only at the end, and put in place.
std::vector<ElementResult> runBatch(Job& job, OutputReplacement& output) {
  std::uint64_t passes = passCount(job.settings.animationCount);
  // Refused before any work, though the output is made only at the end.
  refuseOutputOverInput(job.files, job.settings.outputName, job.settings.inputName);
  InputFile drawing = job.files.openForReading(job.settings.inputName);
  CutPlan plan = planCuts(job, drawing, passes);
  std::vector<ElementResult> results;
  InputFile join = animateElements(job, drawing, plan, results);
  writeOutput(drawing, plan.elementsStart, join, output.file());
  drawing.close();
  output.putInPlace();
  return results;
}

}  // namespace

std::vector<ElementResult> animateDrawing(Job& job, OutputReplacement& output) {
  if (job.settings.animationCount > 1) return runBatch(job, output);
  // The output is made only after the line that names the kind, so that an output refused
  // shows that line first, as the opening of the output always did.
  const ElementKind kind = announceElement(job);
  const ElementResult result = animateElement(job, kind, output.file());
  output.putInPlace();
  return {result};
}

}  // namespace keldrim
