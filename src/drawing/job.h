#pragma once

#include <cstdint>
#include <optional>
#include <string>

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
};

// Where the detection and the animators read the drawing and write the animation, when these
// are not the files that the settings name: a batch hands each element its block and its part
// of the joined output this way.
class JobStreams {
 public:
  virtual InputFile openInput() = 0;
  // Empties what this output holds (and nothing else) and writes from its start.
  virtual OutputFile openOutputForWriting() = 0;
  // Writes on at the end of what this output holds.
  virtual OutputFile openOutputForAppending() = 0;

 protected:
  ~JobStreams() = default;
};

// What a run works with: the console and the files of the current folder.
struct Job {
  JobSettings settings;
  Console& console;
  FileSystem& files;
  // The element's own input and output; none for a plain job, which opens the named files.
  JobStreams* streams = nullptr;
  // The input drawing's logical end (its first Ctrl-Z, or its end), once the detection has found
  // it: an animator that needs it again is spared another read of the whole drawing.
  std::optional<std::uint64_t> inputLogicalEnd = std::nullopt;
  // False for a run that may not ask anything: a count it would ask for is a failure instead.
  bool asksQuestions = true;
};

// The job's input drawing: the streams' input, or the file the settings name.
InputFile openInput(const Job& job);
// The job's output, emptied: the streams' output, or the file the settings name, created or
// emptied.
OutputFile openOutputForWriting(const Job& job);
// The job's output, written on at its end.
OutputFile openOutputForAppending(const Job& job);

}  // namespace keldrim
