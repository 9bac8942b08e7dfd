#pragma once

// Writes the frames of a path into a file of a fresh folder, as the frame writer's tests do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/frame_planner.h"
#include "drawing/frame_writer.h"
#include "platform/disk_file_system.h"
#include "support/temp_folder.h"
#include "support/written_texts.h"

namespace keldrim::testing {

class FrameWriterTest : public ::testing::Test {
 protected:
  // One frame a row, "x,y" between `before` and `after`, then `closing` with the texts of the
  // last row; gives what the file holds.
  std::string writePath(const std::vector<float>& start, const std::vector<float>& end,
                        float velocity, const std::string& before = "<",
                        const std::string& after = ">\r\n", const std::string& closing = "") {
    const FramePlan plan = planFrames(start, end, velocity, ZeroSteps::kFail, 20'000'000);
    PositionTable table(plan, start, end, 6);
    OutputFile output = files.openForWriting("out.tfx");
    FrameWriter frames(output, table, end);
    while (frames.nextRow()) {
      frames.add(before);
      frames.addPoint(0);
      frames.add(after);
    }
    if (!closing.empty()) {
      frames.add(closing);
      frames.addPoint(0);
    }
    output.close();
    return folder.read("out.tfx");
  }

  // The same frames with each cell's text worked out on its own, row by row.
  static std::string eachCellOnItsOwn(const std::vector<float>& start,
                                      const std::vector<float>& end, float velocity) {
    const FramePlan plan = planFrames(start, end, velocity, ZeroSteps::kFail, 20'000'000);
    PositionTable table(plan, start, end, 6);
    std::vector<TableCell> row(2);
    std::string frames;
    while (table.nextRow(row))
      frames += "<" + tableCellText(row[0], end[0]) + "," + tableCellText(row[1], end[1]) + ">\r\n";
    return frames;
  }

  TempFolder folder;
  DiskFileSystem files{folder.path()};
};

// The frames of whole numbers one apart, as "<x,y>" lines.
inline std::string countedFrames(int from, int to, const std::string& y) {
  std::string frames;
  const int step = to >= from ? 1 : -1;
  for (int x = from;; x += step) {
    frames += "<" + std::to_string(x) + "," + y + ">\r\n";
    if (x == to) break;
  }
  return frames;
}

}  // namespace keldrim::testing
