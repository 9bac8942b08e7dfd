#pragma once

#include <cstdint>
#include <string>

#include "drawing/field_splitter.h"
#include "platform/console.h"
#include "platform/file_system.h"

namespace keldrim {

// The job's five answers. 0 or an empty name means not given yet.
struct JobSettings {
  float animationCount = 0;
  std::string inputName;
  std::string outputName;
  float velocity = 0;
  float iconCount = 0;
  // The count as the user wrote it, where that is known, for a cause that names it: "1E30"
  // says more than any whole number the batch could count to. Empty: only its value is known.
  std::string animationCountText = {};
};

class JobInput;

// What a run works with: the console and the files of the current folder. The output is not
// part of it: the animator is handed the one output it writes into.
struct Job {
  JobSettings settings;
  Console& console;
  FileSystem& files;
  // The element's own input; none for a plain job, which reads the named drawing.
  JobInput* input = nullptr;
  // True for an element of a batch: the batch keeps the rest of the drawing itself, so the
  // animator writes only what the element adds.
  bool insideBatch = false;
  // False for a run that may ask nothing on the console: a count that the drawing needs and the
  // answers did not give is then a failure with a cause that says how to give it.
  bool asksQuestions = true;
  // Line n of the input is line n + lineShift of the user's drawing: a batch element's block
  // holds lines of its own before the element's, and a cause names the line the user knows.
  std::int64_t lineShift = 0;
};

// Where line `line` of the job's input (0: a record that no line reached) stands for a cause:
// the input's name and the line's number in the user's drawing.
RecordOrigin recordOrigin(const Job& job, std::uint64_t line);

// The job's input drawing: the element's own input, or the file the settings name.
InputFile openInput(const Job& job);

}  // namespace keldrim
