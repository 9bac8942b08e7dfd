// Records built in place in the output buffer: room asked for, filled, committed.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/failure.h"
#include "platform/file_system.h"
#include "support/temp_folder.h"

namespace keldrim::testing {
namespace {

constexpr std::size_t kBuffer = OutputFile::kBufferSize;

// The cause of the Failure that asking `out` for `size` bytes of room throws, or
// "<no failure>".
std::string causeOfRoom(OutputFile& out, std::size_t size) {
  try {
    out.room(size);
  } catch (const Failure& failure) {
    return failure.cause();
  }
  return "<no failure>";
}

class OutputRoomTest : public ::testing::Test {
 protected:
  // Puts `text` at the start of room for `size` bytes and commits `filled` of them.
  static void putInRoom(OutputFile& out, std::size_t size, const std::string& text,
                        std::size_t filled) {
    char* room = out.room(size);
    std::memcpy(room, text.data(), text.size());
    out.commit(filled);
  }

  std::uintmax_t sizeOnDisk(const char* name) const {
    return std::filesystem::file_size(folder.path() / name);
  }

  TempFolder folder;
  FileSystem files{folder.path()};
};

TEST_F(OutputRoomTest, OnlyTheCommittedBytesGoOutBetweenTheLines) {
  OutputFile out = files.openForWriting("out.tfx");
  out.writeLine("A");
  putInRoom(out, 10, "BCxyz", 2);
  putInRoom(out, 3, "", 0);
  out.writeLine("D");
  putInRoom(out, 4, "E\r\nF", 3);
  out.close();
  EXPECT_EQ(folder.read("out.tfx"), "A\r\nBCD\r\nE\r\n");
}

// The waiting bytes go to the disk before the room is handed out, and come before the
// room's bytes in the file.
TEST_F(OutputRoomTest, RoomThatDoesNotFitWritesTheWaitingBytesFirst) {
  OutputFile out = files.openForWriting("out.tfx");
  const std::string waiting(kBuffer - 3, 'a');
  out.write(waiting);
  putInRoom(out, 3, "bcd", 3);
  EXPECT_EQ(sizeOnDisk("out.tfx"), 0u);
  putInRoom(out, 4, "efgh", 4);
  EXPECT_EQ(sizeOnDisk("out.tfx"), kBuffer);
  out.close();
  EXPECT_EQ(folder.read("out.tfx"), waiting + "bcdefgh");
}

TEST_F(OutputRoomTest, TheWholeBufferCanBeAskedForButNoMore) {
  OutputFile out = files.openForWriting("out.tfx");
  out.write("x");
  const std::string full(kBuffer, 'y');
  putInRoom(out, kBuffer, full, kBuffer);
  EXPECT_EQ(causeOfRoom(out, kBuffer + 1),
            "cannot write out.tfx: 262145 bytes asked for at once, more than the output buffer "
            "holds");
  out.close();
  EXPECT_EQ(folder.read("out.tfx"), "x" + full);
}

TEST_F(OutputRoomTest, AClosedFileHasNoRoom) {
  OutputFile out = files.openForWriting("out.tfx");
  out.close();
  EXPECT_EQ(causeOfRoom(out, 1), "cannot write out.tfx: the file is closed");
}

}  // namespace
}  // namespace keldrim::testing
