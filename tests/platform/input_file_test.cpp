/*
 * Reads small files through the two ways an input file offers: byte by byte with peek() and
 * advance(), which stops at Ctrl-Z, and raw with readAt(), which takes any offset and ignores
 * Ctrl-Z. The two share one open file but not a position. Most tests read straight from the disk
 * file system; the last goes through a wrapper that makes a chosen read call fail, counted from
 * the first.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include "platform/disk_file_system.h"
#include "platform/failure.h"
#include "support/failure_cause.h"
#include "support/faulty_file_system.h"
#include "support/temp_folder.h"

namespace keldrim::testing {
namespace {

using Lines = std::vector<std::string>;
constexpr std::size_t kBuffer = InputFile::kBufferSize;

// The bytes up to the end, one at a time through peek() and advance().
std::string readAllBytes(InputFile& in) {
  std::string bytes;
  // peek() gives an int, so -1 can mark the end without being taken for a byte. It does not move
  // on by itself; without advance() the loop would see the same byte for ever.
  for (int c = in.peek(); c != -1; c = in.peek()) {
    bytes.push_back(static_cast<char>(c));
    in.advance();
  }
  return bytes;
}

class InputFileTest : public ::testing::Test {
 protected:
  // Opens through the plain file system; a test that needs a failing disk opens through `faulty`
  // instead.
  InputFile open(std::string_view bytes) {
    folder.write("in.tfx", bytes);
    return files.openForReading("in.tfx");
  }
  // The order of these members matters: each is built from the one before it, and they are
  // destroyed in reverse.
  TempFolder folder;
  DiskFileSystem files{folder.path()};
  FaultyFileSystem faulty{files};
};

TEST_F(InputFileTest, BytesOneAtATimeStopAtCtrlZ) {
  // The literal is split after \x1a because the letters "af" are hex digits and would be drawn
  // into the escape. The length of 14 keeps the NUL and counts 9 bytes up to the Ctrl-Z and 5
  // after it; 8 are expected back.
  InputFile in =
      open(std::string("a\r\nb\nc\0\xfe\x1a"
                       "after",
                       14));
  EXPECT_EQ(readAllBytes(in), std::string("a\r\nb\nc\0\xfe", 8));
  EXPECT_EQ(in.peek(), -1);
}

TEST_F(InputFileTest, BytesOneAtATimeAcrossTheBufferEnd) {
  std::string bytes;
  // The values run from 27 to 277 and wrap as bytes to 27..255 and 0..21. So 26, the Ctrl-Z, never
  // occurs and cannot end the reading early.
  for (std::size_t i = 0; i < kBuffer + 3000; ++i)
    bytes.push_back(static_cast<char>(i * 7 % 251 + 27));
  InputFile in = open(bytes);
  EXPECT_EQ(readAllBytes(in), bytes);
}

TEST_F(InputFileTest, ReadAtIsRawAndLeavesThePositionAlone) {
  std::string bytes =
      "ab\r\ncd\x1a"
      "ef";
  InputFile in = open(bytes);
  EXPECT_EQ(in.peek(), 'a');
  in.advance();
  char raw[16] = {};
  // The file has 9 bytes, so from offset 2 there are 7 left, Ctrl-Z and the bytes behind it
  // included. Offset 9 below is the end itself and gives 0 rather than a failure.
  EXPECT_EQ(in.readAt(2, raw, 16), 7u);  // fewer only at the end of the file
  EXPECT_EQ(std::string(raw, 7),
            "\r\ncd\x1a"
            "ef");
  EXPECT_EQ(in.readAt(5, raw, 2), 2u);
  EXPECT_EQ(std::string(raw, 2), "d\x1a");
  EXPECT_EQ(in.readAt(9, raw, 4), 0u);
  // Still the byte after the one advance(): the three raw reads have not moved the byte reader.
  EXPECT_EQ(in.peek(), 'b');
  EXPECT_EQ(in.size(), bytes.size());
}

TEST_F(InputFileTest, CloseEndsReading) {
  InputFile in = open("a\r\nb\r\n");
  in.close();
  // A second close does nothing, and peek() then reports the end although no byte was ever read.
  in.close();
  EXPECT_EQ(in.peek(), -1);
}

TEST_F(InputFileTest, AMovedFileReadsOn) {
  InputFile first = open("ab");
  // Advancing without a peek() first still skips the "a", and the move carries that position over.
  first.advance();
  InputFile second = std::move(first);
  EXPECT_EQ(second.peek(), 'b');
  EXPECT_EQ(second.name(), "in.tfx");
}

// A sector that cannot be read, met by the byte reader after its first block and by a raw read.
TEST_F(InputFileTest, AReadTheDiskRefusesFailsWithTheSystemsWords) {
  folder.write("in.tfx", std::string(kBuffer + 10, 'x'));
  InputFile in = faulty.openForReading("in.tfx");
  // The file is 10 bytes longer than the buffer, so the byte reader needs a second read, and that
  // one fails after exactly kBuffer bytes were handed out.
  faulty.failAt(FileCall::read, 2, EIO);
  std::size_t bytesRead = 0;
  EXPECT_EQ(causeOf([&] {
              for (; in.peek() != -1; in.advance()) ++bytesRead;
            }),
            "cannot read in.tfx: input/output error");
  EXPECT_EQ(bytesRead, kBuffer);
  char raw[4];
  // The count goes on from the two reads already made, so the third is the raw read below. The
  // failure strikes once; the same read then succeeds.
  faulty.failAt(FileCall::read, 3, EIO);
  EXPECT_EQ(causeOf([&] { in.readAt(0, raw, sizeof raw); }),
            "cannot read in.tfx: input/output error");
  EXPECT_EQ(in.readAt(0, raw, sizeof raw), 4u);
}

}  // namespace
}  // namespace keldrim::testing
