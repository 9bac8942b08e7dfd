/*
 * Feeds single record lines to splitBitRecord, splitMondoRecord and splitFields and checks the
 * fields they give or the cause of the failure they throw. Good lines go straight to the splitter,
 * and the numbers and texts of the result are compared. Bad lines mostly go through small adapters
 * that share one function type, so that a table of cases can mix Bit Text, Mondo Font and Icon
 * records. The expected causes are whole sentences, so a change of wording in the splitter shows
 * up here as well.
 */
#include "drawing/field_splitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/failure.h"
#include "support/failure_cause.h"

namespace keldrim {
namespace {

using namespace std::string_literals;

// The failure is expected to come out of the call itself: what the splitter returns is dropped,
// and causeOf turns the failure into its text.
std::string failureOf(void (*split)(std::string_view), std::string_view line) {
  return testing::causeOf([&] { split(line); });
}

// The records of these tests stand at line 7 of DRAW.TFX.
constexpr RecordOrigin kLine7{"DRAW.TFX", 7};

// Fixes the origin at kLine7 and drops the result, which gives the record splitters, with their
// different return types, the one signature that failureOf and TooFewCase take.
void splitBit(std::string_view line) {
  splitBitRecord(line, kLine7);
}
void splitMondo(std::string_view line) {
  splitMondoRecord(line, kLine7);
}
// An Icon record has no splitter of its own in these tests: the caller of splitFields names the
// number of fields needed, here 5, and the kind that the cause mentions.
void splitIcon(std::string_view line) {
  splitFields(line, 5, ElementKind::kIcon, kLine7);
}

struct BitCase {
  const char* line;
  float x;
  float y;
  std::string text1;
  std::string text2;
};

TEST(SplitBitRecord, TakesCoordinatesAndTexts) {
  // Blanks around a field go, but those inside quotes stay. Numbers are read leniently: "x" gives
  // 0, "12abc" gives 12, "1 0" gives 10, "&H10" is hexadecimal 16 and "1D2" is 100. Fields after
  // the fifth are ignored, even one with an unclosed quote. In "a"b the closing quote ends the
  // field, so b becomes the next one without a comma.
  const std::vector<BitCase> cases = {
      {"BIT,10,20,abc,def", 10, 20, "abc", "def"},
      {"BIT , 10 , 20 , abc , def", 10, 20, "abc", "def"},
      {"BIT,10,20,\"a, b\",def", 10, 20, "a, b", "def"},
      {"BIT,10,20,abc,def,ghi,jkl", 10, 20, "abc", "def"},
      {"BIT,10,20,abc,\"d\",\"unclosed", 10, 20, "abc", "d"},
      {"BIT,x,12abc,,", 0, 12, "", ""},
      {"BIT,1 0,2 0,a,b", 10, 20, "a", "b"},
      {"BIT,&H10,-5.5,a,b", 16, -5.5f, "a", "b"},
      {"BIT,0.1,1D2,a,b", 0.1f, 100, "a", "b"},
      {"bit,1,2,\" a \",b c", 1, 2, " a ", "b c"},
      // The line end closes the last field: after a separator it is empty.
      {"BIT,1,2,a,   ", 1, 2, "a", ""},
      {"BIT,1,2,\"a\"  ,", 1, 2, "a", ""},
      {"BIT,1,2,\"a\"b", 1, 2, "a", "b"},
      {"BIT,1,2,a,b\n", 1, 2, "a", "b"},
      {"BIT,1,2,a,\n", 1, 2, "a", ""},
  };
  for (const BitCase& c : cases) {
    BitRecord record = splitBitRecord(c.line, kLine7);
    // The comparison is exact, so 0.1 has to arrive as the single nearest to it, 0.1f.
    EXPECT_EQ(record.x, c.x) << c.line;
    EXPECT_EQ(record.y, c.y) << c.line;
    EXPECT_EQ(record.text1, c.text1) << c.line;
    EXPECT_EQ(record.text2, c.text2) << c.line;
  }
}

// The splitter is part of the case, so one loop serves the three kinds of record.
struct TooFewCase {
  void (*split)(std::string_view);
  std::string line;
  std::string cause;
};

// The cause names the file and the line, and counts the fields found against those needed.
TEST(RecordSplit, TooFewFieldsIsInputPastEndOfFileWithWhereAndHowMany) {
  // An empty or blank line counts as 1 field, not 0, because the line end closes a field that is
  // empty. "BIT,10,20" has two commas and so 3 fields.
  const std::string at = "Input past end of file in DRAW.TFX, line 7: ";
  const std::vector<TooFewCase> cases = {
      {splitBit, "", at + "the Bit Text record has 1 field, 5 are needed"},
      {splitBit, "   ", at + "the Bit Text record has 1 field, 5 are needed"},
      {splitBit, "BIT", at + "the Bit Text record has 1 field, 5 are needed"},
      {splitBit, "BIT,10,20", at + "the Bit Text record has 3 fields, 5 are needed"},
      {splitBit, "BIT,10,20,abc", at + "the Bit Text record has 4 fields, 5 are needed"},
      // A field that ends the line is its last, blanks after it or not.
      {splitBit, "BIT,10,20,\"abc\"   ", at + "the Bit Text record has 4 fields, 5 are needed"},
      {splitBit, "BIT,10,20,abc\n", at + "the Bit Text record has 4 fields, 5 are needed"},
      // A quoted field without its closing quote takes in the rest of the record.
      {splitBit, "BIT,10,20,\"abc,def", at + "the Bit Text record has 4 fields, 5 are needed"},
      {splitMondo, "", at + "the Mondo Font record has 1 field, 11 are needed"},
      {splitMondo, "MON,1,2,3,4,5,6,7,8,t1",
       at + "the Mondo Font record has 10 fields, 11 are needed"},
      {splitIcon, "ICO,0,0,a", at + "the Icon record has 4 fields, 5 are needed"},
      {splitIcon, "ICO", at + "the Icon record has 1 field, 5 are needed"},
  };
  for (const TooFewCase& c : cases) EXPECT_EQ(failureOf(c.split, c.line), c.cause) << c.line;
}

// A slot of the element that no line of the drawing reached.
TEST(RecordSplit, ARecordThatNoLineReachedSaysTheDrawingIsTooShort) {
  try {
    splitBitRecord("", {"DRAW.TFX", 0});
    // Without this the test would pass when nothing is thrown, since the check sits in the
    // handler.
    ADD_FAILURE() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_STREQ(failure.cause(),
                 "Input past end of file in DRAW.TFX: the drawing has too few lines to hold the "
                 "Bit Text element");
  }
}

// The largest single is about 3.4E38, so 1E39 fails with either sign. Fields are counted from 1
// with the record's tag as the first, which makes x field 2 and y field 3. A field of 50 digits is
// quoted with its first 40 and three dots.
TEST(SplitBitRecord, NumberBeyondSinglePrecisionIsAnArithmeticFailure) {
  EXPECT_EQ(failureOf(splitBit, "BIT,1E39,0,a,b"),
            "arithmetic overflow: field 2 (\"1E39\") of a record is beyond single precision");
  EXPECT_EQ(failureOf(splitBit, "BIT,0,-1E39,a,b"),
            "arithmetic overflow: field 3 (\"-1E39\") of a record is beyond single precision");
  // A long field is cut short in the cause.
  EXPECT_EQ(failureOf(splitBit, "BIT,0," + std::string(50, '9') + ",a,b"),
            "arithmetic overflow: field 3 (\"" + std::string(40, '9') +
                "...\") of a record is beyond single precision");
}

// The line has both faults, 3 fields and a number too large. The count must win, so the fields are
// counted before a number's range is reported.
TEST(SplitBitRecord, TooFewFieldsIsFoundBeforeAnOverflow) {
  EXPECT_EQ(failureOf(splitBit, "BIT,1E39,0"),
            "Input past end of file in DRAW.TFX, line 7: the Bit Text record has 3 fields, 5 are "
            "needed");
}

// An unclosed quote runs to the end of the record; the record's own line end is not part of
// the field, while a line feed that the line itself holds is.
TEST(SplitBitRecord, UnclosedQuoteDoesNotTakeTheLineEnd) {
  EXPECT_EQ(splitBitRecord("BIT,1,2,a,\"bc", kLine7).text2, "bc");
  EXPECT_EQ(splitBitRecord("BIT,1,2,a,\"b,c d", kLine7).text2, "b,c d");
  // The line feed here belongs to the string passed in, so the open quote keeps it. Without the
  // quote it would be dropped, as "BIT,1,2,a,b\n" shows above.
  EXPECT_EQ(splitBitRecord("BIT,1,2,a,\"bc\n", kLine7).text2, "bc\n");
  // A zero byte is dropped even inside quotes. The s suffix is needed: as a plain C string the
  // line would end at that byte.
  EXPECT_EQ(splitBitRecord("BIT,1,2,a,\"\0b\""s, kLine7).text2, "b");
}

TEST(SplitBitRecord, RecordLineKeepsItsOtherBytes) {
  // Bytes above 127 pass through unchanged, while a line feed inside an unquoted field vanishes
  // and joins its two sides, "a" and "b", into "ab".
  BitRecord record = splitBitRecord("BIT,1,2,\x80\xff,a\nb"s, kLine7);
  EXPECT_EQ(record.text1, "\x80\xff");
  EXPECT_EQ(record.text2, "ab");
  EXPECT_EQ(splitBitRecord("BIT,1,2,a\0b,c"s, kLine7).text1, "ab");
}

TEST(SplitMondoRecord, TakesEightCoordinatesAndTwoTexts) {
  MondoRecord record = splitMondoRecord("MON,1,2,3.5,-4,5,6,7,8,Hello,\"a, b\"", kLine7);
  // The parentheses around the expected array keep the macro from taking the commas in it as
  // argument separators.
  EXPECT_EQ(record.values, (std::array<float, 8>{1, 2, 3.5f, -4, 5, 6, 7, 8}));
  EXPECT_EQ(record.text1, "Hello");
  EXPECT_EQ(record.text2, "a, b");

  // A tag in small letters with a blank after it is accepted, and the fields after the eleventh
  // are ignored.
  MondoRecord longer = splitMondoRecord("mon , 10,20,30,40,50,60,70,80, t1 ,t2,extra,more", kLine7);
  EXPECT_EQ(longer.values, (std::array<float, 8>{10, 20, 30, 40, 50, 60, 70, 80}));
  EXPECT_EQ(longer.text1, "t1");
  EXPECT_EQ(longer.text2, "t2");
}

// The eighth coordinate is field 9, because the tag is field 1.
TEST(SplitMondoRecord, NumberBeyondSinglePrecisionIsAnArithmeticFailure) {
  EXPECT_EQ(failureOf(splitMondo, "MON,1,2,3,4,5,6,7,1E39,a,b"),
            "arithmetic overflow: field 9 (\"1E39\") of a record is beyond single precision");
}

// The tag is returned as the first text and numbers stay as written, "1.25" for instance. The
// count is both the least the line must have and the most that is returned: with 5 the sixth field
// "d" is left out, with 2 the third.
TEST(SplitFields, GivesTheFirstFieldsAsTexts) {
  EXPECT_EQ(splitFields("ICO,1.25,2,\"a,b\",c,d", 5, ElementKind::kIcon, kLine7),
            (std::vector<std::string>{"ICO", "1.25", "2", "a,b", "c"}));
  EXPECT_EQ(splitFields("ICO,1,2", 2, ElementKind::kIcon, kLine7),
            (std::vector<std::string>{"ICO", "1"}));
  EXPECT_EQ(splitFields("", 1, ElementKind::kIcon, kLine7), (std::vector<std::string>{""}));
}

}  // namespace
}  // namespace keldrim
