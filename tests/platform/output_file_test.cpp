/*
 * Writes through an output file and compares the bytes that reach the disk, then makes the disk
 * refuse calls to see when and how that is reported. Written bytes gather in a buffer that goes
 * out when more would overflow it, on close, or on destruction. Because of that delay a failure
 * can surface in a later call than the one that supplied the bytes: close() throws it, while the
 * destructor swallows it. The wrapper around the disk file system both injects the failures and
 * counts the calls made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <span>
#include <string>

#include "platform/disk_file_system.h"
#include "platform/failure.h"
#include "platform/system_error_text.h"
#include "support/failure_cause.h"
#include "support/faulty_file_system.h"
#include "support/system_errors.h"
#include "support/temp_folder.h"

namespace keldrim::testing {
namespace {

constexpr std::size_t kBuffer = OutputFile::kBufferSize;

class OutputFileTest : public ::testing::Test {
 protected:
  // `files` refers to the folder's path and `faulty` is built on `files`, so the declaration order
  // has to stay. Tests use `files` directly where the disk should behave.
  TempFolder folder;
  DiskFileSystem files{folder.path()};
  FaultyFileSystem faulty{files};
};

TEST_F(OutputFileTest, LinesEndWithCarriageReturnAndLineFeed) {
  OutputFile out = files.openForWriting("out.tfx");
  out.writeLine("BIT,10,20,abc,def");
  out.writeLine("");
  // Control bytes inside a line go out untouched: the lone \n gains no \r and the Ctrl-Z ends
  // nothing. write() adds no line end, so "raw\r" stays as it is. The total is 17+2, 2, 4+2 and 4,
  // which makes 31 bytes.
  out.writeLine(std::string("\0\xff\x1a\n", 4));
  out.write("raw\r");
  out.close();
  EXPECT_EQ(folder.read("out.tfx"),
            std::string("BIT,10,20,abc,def\r\n\r\n\0\xff\x1a\n\r\nraw\r", 31));
}

TEST_F(OutputFileTest, WritingEmptiesAnExistingFile) {
  folder.write("out.tfx", "old old old\r\n");
  OutputFile out = files.openForWriting("out.tfx");
  // The new text is shorter than the old, so any bytes left over from the old file would show
  // behind it.
  out.writeLine("new");
  out.close();
  EXPECT_EQ(folder.read("out.tfx"), "new\r\n");
}

TEST_F(OutputFileTest, OpeningForWritingAndClosingLeavesAnEmptyFile) {
  folder.write("out.tfx", "old\r\n");
  // Opening alone empties the file; no write is needed for that.
  files.openForWriting("out.tfx").close();
  files.openForWriting("new.tfx").close();
  EXPECT_EQ(folder.read("out.tfx"), "");
  EXPECT_EQ(folder.read("new.tfx"), "");
}

TEST_F(OutputFileTest, AppendingGoesOnAtTheEndAndCreatesAMissingFile) {
  folder.write("out.tfx", "one\r\n");
  OutputFile out = files.openForAppending("out.tfx");
  out.writeLine("two");
  out.close();
  EXPECT_EQ(folder.read("out.tfx"), "one\r\ntwo\r\n");

  files.openForAppending("keldrim.cfg").close();
  EXPECT_EQ(folder.read("keldrim.cfg"), "");
}

TEST_F(OutputFileTest, ManySmallWritesAndOneLargerThanTheBuffer) {
  std::string expected;
  OutputFile out = files.openForWriting("big.tfx");
  for (int i = 0; expected.size() < 2 * kBuffer; ++i) {
    std::string line = "LIN," + std::to_string(i) + "," + std::to_string(i * 3);
    out.writeLine(line);
    expected += line + "\r\n";
  }
  // A single line of more than two buffers cannot be held whole, whatever is waiting. The short
  // line after it shows that the order is kept once the buffer is in use again.
  std::string huge(2 * kBuffer + 17, 'h');
  out.writeLine(huge);
  expected += huge + "\r\n";
  out.writeLine("end");
  expected += "end\r\n";
  out.close();
  // Guards the test itself: with less text than this, the buffer would not have been passed
  // several times.
  ASSERT_GT(expected.size(), 3 * kBuffer);
  EXPECT_EQ(folder.read("big.tfx"), expected);
}

TEST_F(OutputFileTest, AFileLeftOpenKeepsWhatWasWrittenWhenDestroyed) {
  {
    OutputFile out = files.openForWriting("part.tfx");
    out.writeLine("written before the failure");
  }
  // The block's end destroyed the file without a close(), and the waiting line was still written.
  EXPECT_EQ(folder.read("part.tfx"), "written before the failure\r\n");
}

TEST_F(OutputFileTest, WritingAfterCloseIsAFailure) {
  OutputFile out = files.openForWriting("out.tfx");
  out.close();
  EXPECT_EQ(causeOf([&] { out.writeLine("x"); }), "cannot write out.tfx: the file is closed");
}

TEST_F(OutputFileTest, AMovedFileWritesOn) {
  OutputFile first = files.openForWriting("out.tfx");
  first.writeLine("a");
  // The "a" is still waiting in the buffer here, so the move has to take along the waiting bytes
  // as well as the open file.
  OutputFile second = std::move(first);
  second.writeLine("b");
  second.close();
  EXPECT_EQ(folder.read("out.tfx"), "a\r\nb\r\n");
}

// The disk refuses bytes at the one write they reach it in: the buffer's at close, or the one
// that a buffer about to overflow makes.
TEST_F(OutputFileTest, AFullDiskFailsOnClose) {
  OutputFile out = faulty.openForWriting("out.tfx");
  out.writeLine("MON,1,2");
  // Nothing has been written to the disk yet, as the line is still in the buffer; the first write
  // is the one that close() makes.
  faulty.failAt(FileCall::write, 1, diskFullError());
  EXPECT_EQ(causeOf([&] { out.close(); }), "cannot write out.tfx: no space left on device");
  // Closed all the same: the file is no longer open in the program.
  EXPECT_EQ(causeOf([&] { files.remove("out.tfx"); }), "<no failure>");
}

TEST_F(OutputFileTest, AFullDiskFailsOnAWriteThatFillsTheBuffer) {
  OutputFile out = faulty.openForAppending("out.tfx");
  faulty.failAt(FileCall::write, 1, diskFullError());
  std::string line(1000, 'x');
  std::size_t written = 0;
  std::string cause = causeOf([&] {
    // The bound ends the loop should no failure come. When writeLine() throws, the increment is
    // skipped, so `written` counts accepted lines only.
    for (; written <= 2 * kBuffer; written += line.size() + 2) out.writeLine(line);
  });
  EXPECT_EQ(cause, "cannot write out.tfx: no space left on device");
  // Together the two checks pin the failure to the first line that does not fit. With a buffer of
  // 262144 bytes and 1002 bytes a line, 261 lines make 261522, and one more would make 262524.
  EXPECT_GT(written + line.size() + 2, kBuffer);
  EXPECT_LE(written, kBuffer);
  // What the disk refused is not offered again on the way out.
  EXPECT_EQ(causeOf([&] { out.close(); }), "<no failure>");
  // The refused write is counted too, so 1 means that close() made no further attempt.
  EXPECT_EQ(faulty.made(FileCall::write), 1);
}

// Some disks tell only when the file is closed that its bytes did not reach them.
TEST_F(OutputFileTest, ADiskThatFailsTheCloseIsAFailure) {
  OutputFile out = faulty.openForWriting("out.tfx");
  out.writeLine("BIT,1,2");
  faulty.failAt(FileCall::close, 1, deviceError());
  // The wording comes from the same function the platform code offers for system errors, so the
  // expectation follows the system the test runs on.
  EXPECT_EQ(causeOf([&] { out.close(); }),
            "cannot write out.tfx: " + systemErrorText(deviceError()));
  // A failed close still counts as closed: the object refuses more text, and the file can be
  // opened anew.
  EXPECT_EQ(causeOf([&] { out.writeLine("x"); }), "cannot write out.tfx: the file is closed");
  EXPECT_EQ(causeOf([&] { files.openForWriting("out.tfx").close(); }), "<no failure>");
}

// On the way out of a failure nothing more is reported, whatever the disk says.
TEST_F(OutputFileTest, AFileDestroyedOnADiskThatRefusesItIsSilentAndReleased) {
  {
    OutputFile out = faulty.openForWriting("out.tfx");
    out.writeLine("BIT,1,2");
    faulty.failAt(FileCall::write, 1, diskFullError());
  }
  {
    // This file is given no bytes, so its destruction has nothing to write and the close is what
    // meets the failure.
    OutputFile out = faulty.openForWriting("out.tfx");
    faulty.failAt(FileCall::close, 1, deviceError());
  }
  EXPECT_EQ(faulty.made(FileCall::write), 1);
  EXPECT_EQ(faulty.made(FileCall::close), 1);
  EXPECT_EQ(causeOf([&] { files.remove("out.tfx"); }), "<no failure>");
}

// Bytes that fill the buffer to its end wait there; the next byte sends the full buffer out in
// one write.
TEST_F(OutputFileTest, BytesUpToTheBuffersEndTakeNoWrite) {
  OutputFile out = faulty.openForWriting("out.tfx");
  // Two pieces fill the buffer exactly, so what counts is the sum of the waiting bytes and not the
  // size of one write.
  out.write(std::string(kBuffer - 10, 'a'));
  out.write(std::string(10, 'b'));
  EXPECT_EQ(faulty.made(FileCall::write), 0);
  out.write("c");
  EXPECT_EQ(faulty.made(FileCall::write), 1);
  out.close();
  EXPECT_EQ(folder.read("out.tfx"), std::string(kBuffer - 10, 'a') + std::string(10, 'b') + "c");
}

}  // namespace
}  // namespace keldrim::testing
