// Frames built in a buffer of their own and handed to the output file a buffer at a time.
#include "drawing/frame_buffer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <string>

#include "platform/failure.h"
#include "platform/file_system.h"
#include "support/failure_cause.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"

namespace keldrim::testing {
namespace {

constexpr std::size_t kMostRoom = FrameBuffer::kMostRoom;

// Puts `text` at the start of room for `size` bytes and commits `filled` of them.
void putInRoom(FrameBuffer& out, std::size_t size, const std::string& text, std::size_t filled) {
  char* room = out.room(size);
  std::memcpy(room, text.data(), text.size());
  out.commit(filled);
}

// Bytes that differ from one position to the next, so that a piece out of place shows.
std::string patterned(std::size_t length, unsigned seed) {
  std::string bytes(length, '\0');
  for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>((i * 131 + seed) % 251);
  return bytes;
}

class FrameBufferTest : public ::testing::Test {
 protected:
  TempFolder folder;
  DiskFileSystem files{folder.path()};
};

TEST_F(FrameBufferTest, OnlyTheCommittedBytesGoOut) {
  OutputFile file = files.openForWriting("out.tfx");
  FrameBuffer out(file);
  out.write("A\r\n");
  putInRoom(out, 10, "BCxyz", 2);
  putInRoom(out, 3, "", 0);
  out.write("");
  putInRoom(out, 4, "D\r\nF", 3);
  out.finish();
  file.close();
  EXPECT_EQ(folder.read("out.tfx"), "A\r\nBCD\r\n");
}

// Many buffers' worth of small records and of pieces longer than any room, in turn: the file
// holds them all in the order they were put.
TEST_F(FrameBufferTest, BytesReachTheFileInTheOrderTheyWerePut) {
  OutputFile file = files.openForWriting("out.tfx");
  FrameBuffer out(file);
  std::string expected;
  for (unsigned round = 0; round < 6; ++round) {
    for (std::size_t size = 1; size <= 2000; size += 7) {
      const std::string record = patterned(size, round + static_cast<unsigned>(size));
      putInRoom(out, size + 16, record, size);
      expected += record;
    }
    const std::string piece = patterned(kMostRoom + 12345 * round, round);
    out.write(piece);
    expected += piece;
  }
  putInRoom(out, kMostRoom, patterned(kMostRoom, 7), kMostRoom);
  expected += patterned(kMostRoom, 7);
  out.finish();
  file.close();
  EXPECT_EQ(folder.read("out.tfx"), expected);
}

TEST_F(FrameBufferTest, NoMoreRoomThanABufferHolds) {
  OutputFile file = files.openForWriting("out.tfx");
  FrameBuffer out(file);
  out.write("x");
  EXPECT_EQ(causeOf([&] { out.room(kMostRoom + 1); }),
            "cannot write out.tfx: 262145 bytes asked for at once, more than a frame buffer holds");
  out.finish();
  file.close();
  EXPECT_EQ(folder.read("out.tfx"), "x");
}

// The output's failure is thrown where the bytes are put; what the file took before it stays.
TEST_F(FrameBufferTest, AFailureOfTheOutputIsThrownWhereTheBytesArePut) {
  OutputFile file = files.openForWriting("big.tfx");
  const std::string bytes = patterned(3 * kMostRoom, 3);
  std::string cause;
  {
    FileSizeLimit limit(100'000);
    FrameBuffer out(file);
    cause = causeOf([&] {
      for (int i = 0; i < 20; ++i) out.write(bytes);
      out.finish();
    });
  }
  EXPECT_EQ(cause, "cannot write big.tfx: file too large");
  EXPECT_EQ(folder.read("big.tfx"), bytes.substr(0, 100'000));
}

// Left without finish(), as when a failure unwinds: the bytes put still reach the file.
TEST_F(FrameBufferTest, BytesPutBeforeAnUnwindingStillGoOut) {
  OutputFile file = files.openForWriting("out.tfx");
  const std::string bytes = patterned(kMostRoom + 99, 5);
  {
    FrameBuffer out(file);
    out.write(bytes);
    putInRoom(out, 8, "tail", 4);
  }
  file.close();
  EXPECT_EQ(folder.read("out.tfx"), bytes + "tail");
}

}  // namespace
}  // namespace keldrim::testing
