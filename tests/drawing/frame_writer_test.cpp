// The frames of a path written row by row into the output file's buffer.
#include "drawing/frame_writer.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/frame_writer_fixture.h"
#include "support/written_texts.h"

namespace keldrim::testing {
namespace {

TEST_F(FrameWriterTest, WorkedExampleAndItsClosing) {
  EXPECT_EQ(writePath({100, 50}, {130, 50}, 10, "<", ">\r\n", "last "),
            "<100,50>\r\n<110,50>\r\n<120,50>\r\n<130,50>\r\n< 130,50>\r\nlast  130,50");
}

struct PathCase {
  const char* what;
  std::vector<float> start;
  std::vector<float> end;
  float velocity;
  std::string frames;  // "" where only the comparison with each cell on its own is made
};

// A text is worked out again only when its cell changes: every path gives the texts of its cells
// worked out on their own. Counting through every carry both ways, through zero and the minus
// sign, into the exponent form; a fixed coordinate with a fraction; the end marker after values
// and between them; both coordinates moving.
TEST_F(FrameWriterTest, EveryRowCarriesTheTextsOfItsCells) {
  // clang-format off
  const std::vector<PathCase> cases = {
      {"counting up from a negative start", {-120, 7}, {1005, 7}, 1,
       countedFrames(-120, 1005, "7") + "< 1005,7>\r\n"},
      {"counting down through zero", {50, 3}, {-50, 3}, 1,
       countedFrames(50, -50, "3") + "<-50,3>\r\n"},
      {"over the sixth digit", {99990, 0}, {100010, 0}, 1,
       countedFrames(99990, 100010, "0") + "< 100010,0>\r\n"},
      {"down over the sixth digit", {-99990, 0}, {-100010, 0}, 1,
       countedFrames(-99990, -100010, "0") + "<-100010,0>\r\n"},
      {"into the exponent form", {9999997, 1}, {10000005, 1}, 1,
       countedFrames(9999997, 9999999, "1") + "<1E+07,1>\r\n<1E+07,1>\r\n<1E+07,1>\r\n"
       "<1E+07,1>\r\n<1E+07,1>\r\n<1.000001E+07,1>\r\n< 1.000001E+07,1>\r\n"},
      {"a fixed y with a fraction", {-3, 10.5f}, {4, 10.5f}, 1,
       countedFrames(-3, 4, "10.5") + "< 4,10.5>\r\n"},
      {"a fixed x is marked, y moves", {7, 0}, {7, 70}, 10,
       "<7,0>\r\n<7,10>\r\n<7,20>\r\n< 7,30>\r\n< 7,40>\r\n< 7,50>\r\n< 7,60>\r\n< 7,70>\r\n"
       "< 7, 70>\r\n"},
      {"a negative end value keeps its sign", {-2, 5}, {-4.5f, 5}, 1,
       "<-2,5>\r\n<-3,5>\r\n<-4,5>\r\n<-4.5,5>\r\n"},
      {"both move, y a step behind", {0, 0}, {30, 1}, 3, ""},
      {"both move at velocity 1", {-300, 1000}, {300, -1000}, 1, ""},
      {"a start of -0", {-0.0f, 4}, {6, 4}, 1, countedFrames(0, 6, "4") + "< 6,4>\r\n"},
      {"up to the largest whole floats", {16777000, 1}, {16777215, 1}, 1, ""},
      {"steps of a fraction", {0.5f, -0.25f}, {10.5f, 3}, 0.75f, ""},
  };
  // clang-format on
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string written = writePath(c.start, c.end, c.velocity);
    EXPECT_TRUE(written == eachCellOnItsOwn(c.start, c.end, c.velocity));
    if (!c.frames.empty()) {
      EXPECT_EQ(written, c.frames);
    }
  }
}

// A frame can be of any length: frames that straddle the end of the output file's buffer, and
// frames longer than the buffer, go out whole and in order, and so do the short ones around
// them.
TEST_F(FrameWriterTest, FramesOfAnyLengthGoOutWholeAndInOrder) {
  constexpr std::size_t kBuffer = OutputFile::kBufferSize;
  for (std::size_t length : {std::size_t{10}, kBuffer - 60'000, kBuffer - 100, kBuffer - 20,
                             kBuffer + 5, kBuffer + 40'000, 2 * kBuffer + 200'000}) {
    SCOPED_TRACE(length);
    const std::string line(length, 'p');
    std::string expected;
    for (const char* x : {"0", "4", "8", "12", " 12"}) expected += line + x + ",0|\r\n";
    expected += line + " 12,0";
    EXPECT_TRUE(writePath({0, 0}, {12, 0}, 4, line, "|\r\n", line) == expected);
  }
}

// Short frames by the hundred thousand cross the end of the output file's buffer at any byte
// of a frame: they come out whole and in order.
TEST_F(FrameWriterTest, ShortFramesAcrossTheBuffersEndComeOutInOrder) {
  EXPECT_TRUE(writePath({0, 7}, {200'000, 7}, 1) ==
              countedFrames(0, 200'000, "7") + "< 200000,7>\r\n");
}

}  // namespace
}  // namespace keldrim::testing
