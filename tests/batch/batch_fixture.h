#pragma once

// A batch over a real folder, as the batch's tests run it.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "batch/batch.h"
#include "platform/disk_file_system.h"
#include "platform/failure.h"
#include "platform/output_replacement.h"
#include "support/scripted_console.h"
#include "support/temp_folder.h"

namespace keldrim::testing {

// The batch into the job's output drawing, which takes the place of the old one when whole.
inline std::vector<ElementResult> batchOf(Job& job) {
  OutputReplacement output(job.files, job.settings.outputName, job.settings.inputName);
  return animateDrawing(job, output);
}

// A batch over a real folder: DRAW.TFX in, OUT.TFX out, answers given as the main flow
// leaves them.
class BatchTest : public ::testing::Test {
 protected:
  void setAnswers(float count, float velocity, float iconCount = 0) {
    job.settings.animationCount = count;
    job.settings.inputName = "DRAW.TFX";
    job.settings.outputName = "OUT.TFX";
    job.settings.velocity = velocity;
    job.settings.iconCount = iconCount;
  }
  void drawing(std::string_view bytes) {
    drawingBytes = std::string(bytes);
    folder.write(job.settings.inputName, bytes);
  }
  // Runs the batch and checks what every run must leave: the input drawing as it was, the
  // job's own names, and no file but the input and the output in the folder.
  void runAndCheck() {
    results = batchOf(job);
    EXPECT_EQ(folder.read(job.settings.inputName), drawingBytes);
    EXPECT_EQ(job.settings.inputName, "DRAW.TFX");
    EXPECT_EQ(job.settings.outputName, "OUT.TFX");
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"DRAW.TFX", "OUT.TFX"}));
  }

  TempFolder folder;
  DiskFileSystem files{folder.path()};
  ScriptedConsole console;
  Job job{JobSettings{}, console, files};
  std::string drawingBytes;
  std::vector<ElementResult> results;
};

// The cause of the Failure that ends the batch, or "<no failure>".
inline std::string failureOf(Job& job) {
  try {
    batchOf(job);
  } catch (const Failure& failure) {
    return failure.cause();
  }
  return "no failure";
}

// The frames of a Bit Text element that moves from x 0 to x 5 along y 0 at velocity 10 (a
// step count of 0.5, so two frames: x 0, then the end value with its leading blank), between
// the lines `pre` and `mid`.
inline std::string halfStepBitFrames(std::string_view pre, std::string_view mid,
                                     std::string_view texts) {
  std::string first = "BIT,0,0," + std::string(texts);
  std::string last = "BIT, 5,0," + std::string(texts);
  return crlf({pre, first, mid, first, pre, last, mid, last, pre, last});
}

// The element that ends the run is named in the user's words: where it stands in the drawing.
inline const std::string kNotEndedCause =
    " does not end with an Icon, Mondo Font or Bit Text element";
inline const std::string kBitElement = crlf({"P", "BIT,0,0,a,b", "Q", "BIT,5,0,t,u"});

}  // namespace keldrim::testing
