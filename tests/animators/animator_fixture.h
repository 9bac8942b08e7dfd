#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "animators/job.h"
#include "platform/disk_file_system.h"
#include "platform/output_replacement.h"
#include "support/failure_cause.h"
#include "support/scripted_console.h"
#include "support/temp_folder.h"

namespace keldrim::testing {

// A single animation of DRAW.TFX into OUT.TFX at velocity 10, over a real temporary folder.
struct AnimatorRun {
  TempFolder folder;
  DiskFileSystem files{folder.path()};
  ScriptedConsole console;
  Job job{JobSettings{1, "DRAW.TFX", "OUT.TFX", 10, 0}, console, files};

  void drawing(const std::vector<std::string>& lines) { folder.write("DRAW.TFX", joined(lines)); }
  // Runs `animator` on the job with a new output drawing as its one output, which takes the place
  // of the old one when the animator is done; gives the number of frames.
  std::uint64_t animate(std::uint64_t (*animator)(const Job&, OutputFile&)) {
    OutputReplacement output(files, job.settings.outputName, job.settings.inputName);
    const std::uint64_t frames = animator(job, output.file());
    output.putInPlace();
    return frames;
  }
  std::string output() const { return folder.read("OUT.TFX"); }

  // Each line followed by CR LF, as a drawing stores it.
  static std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
  }
};

// The lines of `first`, then those of `second`.
inline std::vector<std::string> operator+(std::vector<std::string> first,
                                          const std::vector<std::string>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

}  // namespace keldrim::testing
