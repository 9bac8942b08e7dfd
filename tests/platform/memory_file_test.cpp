// Bytes read as a file that has no name in any folder, and second objects over a file that is
// being written: the ways a batch hands an element its block and its part of the join.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/disk_file_system.h"
#include "platform/failure.h"
#include "support/failure_cause.h"
#include "support/read_lines.h"
#include "support/temp_folder.h"

namespace keldrim::testing {
namespace {

using ::testing::HasSubstr;

class MemoryFileTest : public ::testing::Test {
 protected:
  TempFolder folder;
  DiskFileSystem files{folder.path()};
};

TEST_F(MemoryFileTest, BytesReadFromMemoryKeepTheDrawingRulesAndLeaveNoFile) {
  const std::string bytes("first\rsecond\r\n\0\x1alater", 21);
  InputFile reader = files.readFromMemory("KEL.DAT", bytes);
  EXPECT_EQ(reader.name(), "KEL.DAT");
  EXPECT_EQ(reader.size(), 21u);
  // A CR alone ends a line; the Ctrl-Z ends what is read as lines.
  EXPECT_EQ(readLines(files.readFromMemory("KEL.DAT", bytes)),
            (std::vector<std::string>{"first", "second", std::string("\0", 1)}));
  // Raw bytes know no Ctrl-Z, and stop at the end of the bytes.
  char raw[8] = {};
  EXPECT_EQ(reader.readAt(15, raw, sizeof raw), 6u);
  EXPECT_EQ(std::string(raw, 6), "\x1alater");
  EXPECT_EQ(reader.readAt(21, raw, sizeof raw), 0u);
  EXPECT_TRUE(folder.names().empty());
}

TEST_F(MemoryFileTest, EmptyBytesAreAFileWithNoLine) {
  InputFile reader = files.readFromMemory("KEL.DAT", "");
  EXPECT_EQ(reader.size(), 0u);
  EXPECT_TRUE(readLines(reader).empty());
}

TEST_F(MemoryFileTest, BytesReadFromMemoryAreNotReadOnceClosed) {
  InputFile reader = files.readFromMemory("KEL.DAT", "line\r\n");
  reader.close();
  char raw[4] = {};
  try {
    reader.readAt(0, raw, sizeof raw);
    ADD_FAILURE() << "closed bytes were read";
  } catch (const Failure& failure) {
    EXPECT_EQ(std::string(failure.cause()), "cannot read KEL.DAT: the file is closed");
  }
  EXPECT_EQ(reader.peek(), -1);
}

}  // namespace
}  // namespace keldrim::testing
