#include "drawing/line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/disk_file_system.h"
#include "platform/failure.h"
#include "support/line_model.h"
#include "support/temp_folder.h"

namespace keldrim::testing {
namespace {

using Lines = std::vector<std::string>;
constexpr std::size_t kBuffer = LineReader::kBlockSize;

// Every line's text, the whole of it.
Lines readAllLines(LineReader& reader) {
  Lines lines;
  while (reader.next()) {
    std::string text;
    reader.append(reader.place().start, reader.place().textEnd, text);
    lines.push_back(text);
  }
  return lines;
}

Lines readAllLines(InputFile& in, std::size_t blockSize) {
  LineReader reader(in, 0, LineReader::kNoEnd, LineReader::kDefaultHeadCap, blockSize);
  return readAllLines(reader);
}

class LineReaderTest : public ::testing::Test {
 protected:
  InputFile open(std::string_view bytes) {
    folder.write("in.tfx", bytes);
    return files.openForReading("in.tfx");
  }
  TempFolder folder;
  DiskFileSystem files{folder.path()};
};

struct LineCase {
  const char* what;
  std::string bytes;
  Lines lines;
};

const LineCase kLineCases[] = {
    {"CR LF ends each line", "MON,1\r\nBIT,2\r\n", {"MON,1", "BIT,2"}},
    {"a lone CR ends a line", "a\rb\rc", {"a", "b", "c"}},
    {"a lone LF is a byte of the line", "a\nb\r\nc\n", {"a\nb", "c\n"}},
    {"LF only: one single line", "a\nb\nc\n", {"a\nb\nc\n"}},
    {"CR CR LF: an empty line", "a\r\r\nb", {"a", "", "b"}},
    {"LF CR: the LF stays, the CR ends", "a\n\rb", {"a\n", "b"}},
    {"no final line end", "a\r\nlast", {"a", "last"}},
    {"empty lines", "\r\n\r\n", {"", ""}},
    {"a lone CR makes an empty line", "\r", {""}},
    {"Ctrl-Z in the middle ends the file",
     "a\r\nb\x1a"
     "c\r\nd\r\n",
     {"a", "b"}},
    {"Ctrl-Z at the start of a line",
     "a\r\n\x1a"
     "BIT,1\r\n",
     {"a"}},
    {"Ctrl-Z between CR and LF", "a\r\x1a\nb", {"a"}},
    {"Ctrl-Z first: no line",
     "\x1a"
     "a\r\n",
     {}},
    {"NUL and high bytes pass unchanged",
     std::string("\0x\xff\x80\xe9,\"q\"\r\n\x01\x7f", 13),
     {std::string("\0x\xff\x80\xe9,\"q\"", 9), "\x01\x7f"}},
    {"empty file", "", {}},
};

// Each case at every block size from one byte up, so that every line end and Ctrl-Z falls on
// a block's end somewhere; the model of the rules agrees with every case.
TEST_F(LineReaderTest, LinesFollowTheLineEndRulesAtEveryBlockSize) {
  for (const LineCase& c : kLineCases) {
    SCOPED_TRACE(c.what);
    Lines model;
    for (const ModelLine& line : modelLines(c.bytes)) model.push_back(line.text);
    EXPECT_EQ(model, c.lines);
    for (std::size_t block = 1; block <= c.bytes.size() + 1; ++block) {
      InputFile in = open(c.bytes);
      EXPECT_EQ(readAllLines(in, block), c.lines) << "block " << block;
    }
  }
}

// The places of the lines: where each starts, where its text ends, where the next begins.
TEST_F(LineReaderTest, PlacesCountTheLineEnds) {
  InputFile in = open(
      "ab\r\ncd\re\nf\r\n\x1a"
      "x");
  LineReader reader(in);
  const std::vector<LinePlace> expected = {{0, 2, 4, 1}, {4, 6, 7, 2}, {7, 10, 12, 3}};
  for (const LinePlace& place : expected) {
    ASSERT_TRUE(reader.next());
    EXPECT_EQ(reader.place().start, place.start);
    EXPECT_EQ(reader.place().textEnd, place.textEnd);
    EXPECT_EQ(reader.place().next, place.next);
    EXPECT_EQ(reader.place().number, place.number);
  }
  EXPECT_FALSE(reader.next());
  EXPECT_EQ(reader.offset(), 12u);
  EXPECT_TRUE(reader.sawCarriageReturn());
}

TEST_F(LineReaderTest, StartsAtAnOffsetAndStopsAtAnEnd) {
  InputFile in = open("one\r\ntwo\r\nthree\r\n");
  LineReader reader(in, 5, 10);
  EXPECT_EQ(readAllLines(reader), Lines{"two"});
  EXPECT_FALSE(reader.stoppedShort());
  LineReader beyond(in, 10, 40);
  EXPECT_EQ(readAllLines(beyond), Lines{"three"});
  EXPECT_TRUE(beyond.stoppedShort());
}

// The head of a line is its first bytes up to the cap, however long the line and wherever the
// blocks fall: a page that shows a drawing sees each line's first 64 KiB and no more.
TEST_F(LineReaderTest, TheHeadIsCappedAndSaysWhenTheLineGoesOn) {
  const std::string longLine(3 * 64 * 1024 + 7, 'L');
  InputFile in = open("short\r\n" + longLine + "\r\n" + std::string(64 * 1024, 'x') + "\rend");
  for (std::size_t block : {std::size_t{1000}, std::size_t{65536}, kBuffer}) {
    LineReader reader(in, 0, LineReader::kNoEnd, 64 * 1024, block);
    ASSERT_TRUE(reader.next());
    EXPECT_EQ(reader.head(), "short");
    EXPECT_FALSE(reader.headTruncated());
    ASSERT_TRUE(reader.next());
    EXPECT_EQ(reader.head(), std::string(64 * 1024, 'L')) << block;
    EXPECT_TRUE(reader.headTruncated());
    ASSERT_TRUE(reader.next());
    EXPECT_EQ(reader.head().size(), 64u * 1024);
    EXPECT_FALSE(reader.headTruncated());
    ASSERT_TRUE(reader.next());
    EXPECT_EQ(reader.head(), "end");
    EXPECT_FALSE(reader.next());
  }
}

TEST_F(LineReaderTest, ADrawingWithLineFeedsOnlyHasNoCarriageReturn) {
  InputFile in = open("a\nb\nc\n");
  LineReader reader(in);
  EXPECT_EQ(readAllLines(reader), Lines{"a\nb\nc\n"});
  EXPECT_FALSE(reader.sawCarriageReturn());
}

TEST_F(LineReaderTest, LinesCrossingTheBufferEndAreWhole) {
  Lines lines;
  std::string bytes;
  auto add = [&](std::string line) {
    bytes += line + "\r\n";
    lines.push_back(std::move(line));
  };
  // A line whose CR falls at `carriageReturnAt`.
  auto lineUpTo = [&](std::size_t carriageReturnAt, char byte) {
    add(std::string(carriageReturnAt - bytes.size(), byte));
  };
  add(std::string(100'003, 'a'));
  lineUpTo(kBuffer - 1, 'b');  // its CR is the buffer's last byte, its LF the next one's first
  add(std::string(kBuffer + 12'345, 'c'));  // longer than the whole buffer
  lineUpTo(3 * kBuffer - 2, 'd');           // its LF is the last byte of the third buffer
  lineUpTo(4 * kBuffer, 'e');               // its CR is the first byte of the fifth buffer
  for (int i = 0; i < 200; ++i) add(std::string(1000 + 37 * i, static_cast<char>('A' + i % 26)));
  add("last");
  ASSERT_GT(bytes.size(), 4 * kBuffer);

  InputFile in = open(bytes);
  LineReader reader(in);
  EXPECT_EQ(readAllLines(reader), lines);
  EXPECT_EQ(reader.offset(), bytes.size());
}

TEST_F(LineReaderTest, CarriageReturnAtTheBufferEndWithoutLineFeed) {
  std::string bytes = std::string(kBuffer - 1, 'x') + "\r" + "next\r\n";
  InputFile in = open(bytes);
  EXPECT_EQ(readAllLines(in, kBuffer), (Lines{std::string(kBuffer - 1, 'x'), "next"}));
}

TEST_F(LineReaderTest, LastLineWithoutLineEndAfterSeveralBuffers) {
  std::string last(2 * kBuffer + 5, 'z');
  InputFile in = open("first\r\n" + last);
  EXPECT_EQ(readAllLines(in, kBuffer), (Lines{"first", last}));
}

TEST_F(LineReaderTest, CtrlZInALaterBufferEndsTheFileThere) {
  std::string head(kBuffer + 10, 'h');
  InputFile in = open(head +
                      "\x1a"
                      "\r\nBIT,1,2,a,b\r\n");
  EXPECT_EQ(readAllLines(in, kBuffer), Lines{head});
}

}  // namespace
}  // namespace keldrim::testing
