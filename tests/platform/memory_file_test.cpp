// Bytes read as a file that has no name in any folder, and second objects over a file that is
// being written: the ways a batch hands an element its block and its part of the join.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform/file_system.h"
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

TEST_F(MemoryFileTest, CuttingBackKeepsTheBytesBeforeTheCut) {
  OutputFile join = files.openForAppending("JOIN.DAT");
  join.writeLine("kept");
  join.writeLine("cut");
  join.cutBackTo(6);
  EXPECT_EQ(join.size(), 6u);
  join.writeLine("after");
  join.close();
  EXPECT_EQ(folder.read("JOIN.DAT"), "kept\r\nafter\r\n");
  EXPECT_THROW(join.cutBackTo(0), Failure);
}

TEST_F(MemoryFileTest, AnAppenderWritesOnAtTheEndOfAFileOpenForAppending) {
  OutputFile join = files.openForAppending("JOIN.DAT");
  join.writeLine("held in the buffer");
  {
    OutputFile part = files.openForAppending(join);
    EXPECT_EQ(part.name(), "JOIN.DAT");
    part.writeLine("from the part");
    part.close();
  }
  // Cut back to where the part began, then written again: the part is replaced, what came
  // before stays.
  join.cutBackTo(20);
  OutputFile again = files.openForAppending(join);
  again.writeLine("written again");
  again.close();
  join.close();
  EXPECT_EQ(folder.read("JOIN.DAT"), "held in the buffer\r\nwritten again\r\n");
}

TEST_F(MemoryFileTest, AnOpenAppenderGuardsTheFileAgainstDeletion) {
  OutputFile join = files.openForAppending("JOIN.DAT");
  OutputFile part = files.openForAppending(join);
  join.close();
  EXPECT_THAT(causeOf([&] { files.remove("JOIN.DAT"); }), HasSubstr("open"));
  part.close();
  files.remove("JOIN.DAT");
  EXPECT_TRUE(folder.names().empty());
}

TEST_F(MemoryFileTest, AFileWrittenFromItsStartGetsNoAppender) {
  OutputFile written = files.openForWriting("OUT.DAT");
  try {
    files.openForAppending(written);
    ADD_FAILURE() << "an appender was made";
  } catch (const Failure& failure) {
    EXPECT_EQ(std::string(failure.cause()),
              "cannot open OUT.DAT for writing: it is not open for appending");
  }
}

TEST_F(MemoryFileTest, AClosedFileGetsNoAppender) {
  OutputFile join = files.openForAppending("JOIN.DAT");
  join.close();
  try {
    files.openForAppending(join);
    ADD_FAILURE() << "an appender was made";
  } catch (const Failure& failure) {
    EXPECT_EQ(std::string(failure.cause()), "cannot open JOIN.DAT for writing: the file is closed");
  }
}

}  // namespace
}  // namespace keldrim::testing
