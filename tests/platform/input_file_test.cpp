#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/failure.h"
#include "platform/file_system.h"
#include "support/temp_folder.h"

namespace keldrim::testing {
namespace {

using Lines = std::vector<std::string>;
constexpr std::size_t kBuffer = InputFile::kBufferSize;

Lines readAllLines(InputFile& in) {
  Lines lines;
  std::string_view line;
  while (in.nextLine(line)) lines.emplace_back(line);
  return lines;
}

// The bytes up to the end, one at a time through peek() and advance().
std::string readAllBytes(InputFile& in) {
  std::string bytes;
  for (int c = in.peek(); c != -1; c = in.peek()) {
    bytes.push_back(static_cast<char>(c));
    in.advance();
  }
  return bytes;
}

class InputFileTest : public ::testing::Test {
 protected:
  InputFile open(std::string_view bytes) {
    folder.write("in.tfx", bytes);
    return files.openForReading("in.tfx");
  }
  TempFolder folder;
  FileSystem files{folder.path()};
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

TEST_F(InputFileTest, LinesFollowTheLineEndRules) {
  for (const LineCase& c : kLineCases) {
    SCOPED_TRACE(c.what);
    InputFile in = open(c.bytes);
    EXPECT_EQ(readAllLines(in), c.lines);
    EXPECT_TRUE(in.atEnd());
  }
}

TEST_F(InputFileTest, ReadLineGivesTheSameLinesThenFailsAtTheEnd) {
  for (const LineCase& c : kLineCases) {
    SCOPED_TRACE(c.what);
    InputFile in = open(c.bytes);
    Lines lines;
    while (!in.atEnd()) lines.push_back(in.readLine());
    EXPECT_EQ(lines, c.lines);
    try {
      in.readLine();
      ADD_FAILURE() << "read past the end";
    } catch (const Failure& failure) {
      EXPECT_STREQ(failure.cause(), "Input past end of file in in.tfx");
    }
  }
}

TEST_F(InputFileTest, AtEndBeforeReadingOnlyForAnEmptyFileOrLeadingCtrlZ) {
  EXPECT_TRUE(open("").atEnd());
  EXPECT_TRUE(open("\x1a"
                   "abc")
                  .atEnd());
  EXPECT_FALSE(open("\r\n").atEnd());
  InputFile in = open("a\r\n");
  in.readLine();
  EXPECT_TRUE(in.atEnd());
}

TEST_F(InputFileTest, BytesOneAtATimeStopAtCtrlZ) {
  InputFile in =
      open(std::string("a\r\nb\nc\0\xfe\x1a"
                       "after",
                       14));
  EXPECT_EQ(readAllBytes(in), std::string("a\r\nb\nc\0\xfe", 8));
  EXPECT_EQ(in.peek(), -1);
  EXPECT_TRUE(in.atEnd());
}

TEST_F(InputFileTest, BytesAndLinesShareOnePosition) {
  InputFile in = open("MON,1\r\nBIT,2\r\nICO");
  EXPECT_EQ(in.readLine(), "MON,1");
  EXPECT_EQ(in.peek(), 'B');
  in.advance();
  in.advance();
  EXPECT_EQ(in.readLine(), "T,2");
  EXPECT_EQ(readAllBytes(in), "ICO");
}

// Lines of many lengths over a file several buffers long: some end exactly at a buffer's end,
// some have their CR as the buffer's last byte and the LF as the next buffer's first, one is
// longer than a whole buffer.
TEST_F(InputFileTest, LinesCrossingTheBufferEndAreWhole) {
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
  EXPECT_EQ(readAllLines(in), lines);
  EXPECT_EQ(in.offset(), bytes.size());
}

TEST_F(InputFileTest, CarriageReturnAtTheBufferEndWithoutLineFeed) {
  std::string bytes = std::string(kBuffer - 1, 'x') + "\r" + "next\r\n";
  InputFile in = open(bytes);
  EXPECT_EQ(readAllLines(in), (Lines{std::string(kBuffer - 1, 'x'), "next"}));
}

TEST_F(InputFileTest, LastLineWithoutLineEndAfterSeveralBuffers) {
  std::string last(2 * kBuffer + 5, 'z');
  InputFile in = open("first\r\n" + last);
  EXPECT_EQ(readAllLines(in), (Lines{"first", last}));
}

TEST_F(InputFileTest, CtrlZInALaterBufferEndsTheFileThere) {
  std::string head(kBuffer + 10, 'h');
  InputFile in = open(head +
                      "\x1a"
                      "\r\nBIT,1,2,a,b\r\n");
  EXPECT_EQ(readAllLines(in), Lines{head});
}

TEST_F(InputFileTest, BytesOneAtATimeAcrossTheBufferEnd) {
  std::string bytes;
  for (std::size_t i = 0; i < kBuffer + 3000; ++i)
    bytes.push_back(static_cast<char>(i * 7 % 251 + 27));
  InputFile in = open(bytes);
  EXPECT_EQ(readAllBytes(in), bytes);
}

TEST_F(InputFileTest, OffsetCountsTheLineEnds) {
  InputFile in = open("ab\r\ncd\re\nf\r\n");
  EXPECT_EQ(in.offset(), 0u);
  in.readLine();
  EXPECT_EQ(in.offset(), 4u);  // "ab" and CR LF
  in.readLine();
  EXPECT_EQ(in.offset(), 7u);  // "cd" and a lone CR
  in.readLine();
  EXPECT_EQ(in.offset(), 12u);
}

TEST_F(InputFileTest, SeekContinuesAtTheOffset) {
  InputFile in = open("one\r\ntwo\r\nthree\r\n");
  EXPECT_EQ(readAllLines(in).size(), 3u);
  in.seek(5);
  EXPECT_EQ(in.offset(), 5u);
  EXPECT_EQ(readAllLines(in), (Lines{"two", "three"}));
  in.seek(7);
  EXPECT_EQ(in.readLine(), "o");
  in.seek(17);
  EXPECT_TRUE(in.atEnd());
}

TEST_F(InputFileTest, SeekIntoALaterBuffer) {
  std::string head(kBuffer + 100, 'p');
  InputFile in = open(head + "\r\ntail\r\n");
  in.seek(kBuffer + 102);
  EXPECT_EQ(in.readLine(), "tail");
  in.seek(kBuffer + 98);
  EXPECT_EQ(in.readLine(), "pp");
}

TEST_F(InputFileTest, ReadAtIsRawAndLeavesThePositionAlone) {
  std::string bytes =
      "ab\r\ncd\x1a"
      "ef";
  InputFile in = open(bytes);
  EXPECT_EQ(in.readLine(), "ab");
  char raw[16] = {};
  EXPECT_EQ(in.readAt(2, raw, 16), 7u);  // fewer only at the end of the file
  EXPECT_EQ(std::string(raw, 7),
            "\r\ncd\x1a"
            "ef");
  EXPECT_EQ(in.readAt(5, raw, 2), 2u);
  EXPECT_EQ(std::string(raw, 2), "d\x1a");
  EXPECT_EQ(in.readAt(9, raw, 4), 0u);
  EXPECT_EQ(in.offset(), 4u);
  EXPECT_EQ(in.readLine(), "cd");
  EXPECT_EQ(in.size(), bytes.size());
}

TEST_F(InputFileTest, CloseEndsReading) {
  InputFile in = open("a\r\nb\r\n");
  in.close();
  in.close();
  EXPECT_TRUE(in.atEnd());
  EXPECT_EQ(in.peek(), -1);
}

TEST_F(InputFileTest, AMovedFileReadsOn) {
  InputFile first = open("a\r\nb\r\n");
  EXPECT_EQ(first.readLine(), "a");
  InputFile second = std::move(first);
  EXPECT_EQ(second.readLine(), "b");
  EXPECT_EQ(second.name(), "in.tfx");
}

}  // namespace
}  // namespace keldrim::testing
