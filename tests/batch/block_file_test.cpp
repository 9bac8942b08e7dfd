// An element's block: what its detection and animator read.
#include "batch/block_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "batch/scratch_folder.h"
#include "platform/disk_file_system.h"
#include "platform/failure.h"
#include "support/temp_folder.h"

namespace keldrim::testing {
namespace {

const std::string kLead = "           ";
// What the batch calls an element in its messages.
const std::string kElementName = "element 1 from the end of DRAW.TFX (lines 3 to 4)";

class BlockFileTest : public ::testing::Test {
 protected:
  // Every line of the block as a reader sees it.
  std::vector<std::string> blockLines(BlockFile& block) {
    InputFile file = block.open();
    LineReader reader(file);
    std::vector<std::string> lines;
    while (reader.next()) lines.emplace_back(reader.head());
    return lines;
  }

  // The files in the scratch folder.
  std::vector<std::string> scratchFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder / scratchName))
      names.push_back(entry.path().filename().string());
    return names;
  }

  // Two elements: a line that ends in a bare CR and one with a lone LF inside, then two lines.
  const std::string drawing = "REST\r\nA1\rA\n2\r\nB1\r\nB2\r\n";
  TempFolder folder;
  DiskFileSystem files{folder.path()};
  InputFile input = openDrawing();
  ScratchFolder scratch{files, "OUT.TFX"};
  // The scratch folder's name, which sorts before the drawing's.
  std::string scratchName = folder.names().front();

 private:
  InputFile openDrawing() {
    folder.write("DRAW.TFX", drawing);
    return files.openForReading("DRAW.TFX");
  }
};

TEST_F(BlockFileTest, ASmallBlockIsHeldInMemoryAndReadAsOftenAsItIsOpened) {
  BlockFile block(files, scratch);
  LineReader reader6(input, 6);
  block.write(reader6, 2, 10, kElementName);
  EXPECT_EQ(block.name(), kElementName);
  const std::vector<std::string> expected{kLead, kLead, kLead, "A1", "A\n2"};
  EXPECT_EQ(blockLines(block), expected);
  EXPECT_EQ(blockLines(block), expected);
  EXPECT_TRUE(scratchFiles().empty());
  EXPECT_EQ(folder.read("DRAW.TFX"), drawing);
}

TEST_F(BlockFileTest, EachBlockTakesThePlaceOfTheOneBefore) {
  BlockFile block(files, scratch);
  LineReader reader6(input, 6);
  block.write(reader6, 2, 10, kElementName);
  // The reading position is where the first block ended; the second block is shorter.
  block.write(reader6, 1, 4, kElementName);
  EXPECT_EQ(blockLines(block), (std::vector<std::string>{kLead, kLead, kLead, "B1"}));
}

TEST_F(BlockFileTest, ABlockLargerThanTheLimitGoesToAScratchFileThatGoesWithIt) {
  {
    BlockFile block(files, scratch, 9);
    LineReader reader6(input, 6);
    block.write(reader6, 2, 10, kElementName);
    // Its messages name the element, not the scratch file.
    EXPECT_EQ(block.name(), kElementName);
    EXPECT_EQ(scratchFiles(), std::vector<std::string>{"KEL.DAT"});
    EXPECT_EQ(folder.read(scratchName + "/KEL.DAT"),
              kLead + "\r\n" + kLead + "\r\n" + kLead + "\r\nA1\r\nA\n2\r\n");
    EXPECT_EQ(blockLines(block), (std::vector<std::string>{kLead, kLead, kLead, "A1", "A\n2"}));
    // The next block fits in memory: the scratch file goes.
    block.write(reader6, 2, 8, kElementName);
    EXPECT_EQ(block.name(), kElementName);
    EXPECT_TRUE(scratchFiles().empty());
    EXPECT_EQ(blockLines(block), (std::vector<std::string>{kLead, kLead, kLead, "B1", "B2"}));
    // And a large one again.
    LineReader again(input, 6);
    block.write(again, 2, 10, kElementName);
    EXPECT_EQ(scratchFiles(), std::vector<std::string>{"KEL.DAT"});
  }
  EXPECT_TRUE(scratchFiles().empty());
}

TEST_F(BlockFileTest, ABlockThatRunsPastTheDrawingFails) {
  BlockFile block(files, scratch);
  LineReader reader(input, 16);
  std::string cause = "<none>";
  try {
    block.write(reader, 3, 12, kElementName);
  } catch (const Failure& failure) {
    cause = failure.cause();
  }
  EXPECT_EQ(cause, "Input past end of file in DRAW.TFX");
}

}  // namespace
}  // namespace keldrim::testing
