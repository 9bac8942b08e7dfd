// Files with no name in any folder, and second objects over a file that is being written: the
// ways a batch hands an element its block and its part of the join.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform/file_system.h"
#include "support/temp_folder.h"

namespace keldrim::testing {
namespace {

using ::testing::HasSubstr;

class MemoryFileTest : public ::testing::Test {
 protected:
  // Every line of `file` from its start.
  std::vector<std::string> linesOf(OutputFile& file) {
    InputFile reader = files.openForReading(file);
    std::vector<std::string> lines;
    std::string_view line;
    while (reader.nextLine(line)) lines.emplace_back(line);
    return lines;
  }

  TempFolder folder;
  FileSystem files{folder.path()};
};

std::string causeOf(void (*action)(FileSystem&), FileSystem& files) {
  try {
    action(files);
  } catch (const Failure& failure) {
    return failure.cause();
  }
  return "<no failure>";
}

TEST_F(MemoryFileTest, LeavesNoFileInTheFolderAndReadsBackWhatWasWritten) {
  OutputFile memory = files.createMemoryFile("KEL.DAT");
  memory.writeLine("first");
  memory.write(std::string("\0\x1a", 2));
  EXPECT_TRUE(folder.names().empty());
  // The bytes still in the buffer are written out before the reader sees the file; the
  // reader keeps the drawing rules, so the Ctrl-Z ends what it reads.
  InputFile reader = files.openForReading(memory);
  EXPECT_EQ(reader.name(), "KEL.DAT");
  EXPECT_EQ(reader.readLine(), "first");
  EXPECT_EQ(reader.readLine(), std::string("\0", 1));
  EXPECT_TRUE(reader.atEnd());
  EXPECT_EQ(memory.size(), 9u);
  EXPECT_TRUE(folder.names().empty());
}

TEST_F(MemoryFileTest, ReadersSeeEachWritingAndEachReplacing) {
  OutputFile memory = files.createMemoryFile("KEL.DAT");
  memory.writeLine("one");
  EXPECT_EQ(linesOf(memory), std::vector<std::string>{"one"});
  memory.writeLine("two");
  EXPECT_EQ(linesOf(memory), (std::vector<std::string>{"one", "two"}));
  // Shorter than before: nothing of the old bytes is left after the new ones.
  memory.replaceWith("3\r\n");
  EXPECT_EQ(memory.size(), 3u);
  EXPECT_EQ(linesOf(memory), std::vector<std::string>{"3"});
  // Longer than before, and writing goes on after the new bytes.
  memory.replaceWith("four\r\nfive\r\n");
  memory.writeLine("six");
  EXPECT_EQ(linesOf(memory), (std::vector<std::string>{"four", "five", "six"}));
  memory.replaceWith("");
  EXPECT_EQ(memory.size(), 0u);
  EXPECT_TRUE(linesOf(memory).empty());
}

TEST_F(MemoryFileTest, AFileThatAppendsIsNotReplaced) {
  OutputFile join = files.openForAppending("JOIN.DAT");
  join.writeLine("kept");
  try {
    join.replaceWith("new\r\n");
    ADD_FAILURE() << "the file was replaced";
  } catch (const Failure& failure) {
    EXPECT_EQ(std::string(failure.cause()), "cannot write JOIN.DAT: it is open for appending");
  }
  join.close();
  EXPECT_EQ(folder.read("JOIN.DAT"), "kept\r\n");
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
  EXPECT_THAT(causeOf([](FileSystem& f) { f.remove("JOIN.DAT"); }, files), HasSubstr("open"));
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

TEST_F(MemoryFileTest, AClosedFileGetsNoReaderNorAppender) {
  OutputFile memory = files.createMemoryFile("KEL.DAT");
  memory.close();
  try {
    files.openForReading(memory);
    ADD_FAILURE() << "a reader was made";
  } catch (const Failure& failure) {
    EXPECT_EQ(std::string(failure.cause()), "cannot open KEL.DAT: the file is closed");
  }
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
