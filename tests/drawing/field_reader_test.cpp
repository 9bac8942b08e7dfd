/*
 * Feeds short byte strings to readField and checks the fields that come out, the text of the
 * failure at the end of input, and the flag that tells whether the line goes on. Two tables of
 * cases run through one helper, which keeps reading while onlyBlanksLeft finds something left.
 * Reading consumes the source, so the order of calls on one source matters: each read starts where
 * the last one stopped. The last test repeats the reading over a file on disk in place of a
 * string.
 */
#include "drawing/field_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/disk_file_system.h"
#include "platform/failure.h"
#include "support/failure_cause.h"
#include "support/temp_folder.h"

namespace keldrim {
namespace {

using namespace std::string_literals;

// Reads fields until nothing but blanks is left.
std::vector<std::string> allFields(std::string_view bytes, FieldRules rules = {}) {
  StringSource source(bytes);
  std::vector<std::string> fields;
  while (!onlyBlanksLeft(source)) fields.push_back(readField(source, rules));
  return fields;
}

// The bytes are a std::string, not a char pointer, so that cases with a NUL, written with the s
// suffix, keep their full length.
struct ReaderCase {
  const char* what;
  std::string bytes;
  std::vector<std::string> fields;
};

// These run with default FieldRules. A comma promises another field and a line end does not:
// "a,\r\n" gives "a" and an empty field, while "c\r\n" gives just "c". A closing quote ends its
// field even with no comma after it, so "a"x,b comes out as three fields.
const std::vector<ReaderCase> kDrawingRules = {
    {"fields and lines", "a,b\r\nc\r\n", {"a", "b", "c"}},
    {"blanks around fields", "  a  ,  b \r\n", {"a", "b"}},
    {"empty line", "\r\n", {""}},
    {"two empty lines", "\r\n\r\n", {"", ""}},
    {"double comma", "a,,b\r\n", {"a", "", "b"}},
    {"trailing comma", "a,\r\n", {"a", ""}},
    {"no line end at the end", "a,b", {"a", "b"}},
    {"carriage return without line feed", "a\rb", {"a", "b"}},
    {"line feed inside is dropped", "a\nb\r\n", {"ab"}},
    {"line feed and carriage return inside are dropped together", "a\n\rb\r\n", {"ab"}},
    {"line feed does not end a field", "a\nb,c", {"ab", "c"}},
    {"line feed at the start", "\nab\r\n", {"ab"}},
    {"leading tabs removed", "\t\tx \r\n", {"x"}},
    {"blank after the leading tabs kept", " \t x\r\n", {" x"}},
    {"trailing tab kept", "x\t\r\n", {"x\t"}},
    {"blanks inside kept", "a b  c \r\n", {"a b  c"}},
    {"quotes inside an unquoted field", "a\"b\"c,d\r\n", {"a\"b\"c", "d"}},
    {"quoted field holds commas and blanks", "\"a, b \",c\r\n", {"a, b ", "c"}},
    {"quoted field after blanks", "  \"a,b\"  ,c\r\n", {"a,b", "c"}},
    {"quoted field holds line ends", "\"a\r\nb\"\r\nc", {"a\r\nb", "c"}},
    {"quoted field at the end of a line", "\"a\"\r\nb\r\n", {"a", "b"}},
    {"quoted field with nothing after it", "\"a\"", {"a"}},
    {"empty quoted field", "\"\",x", {"", "x"}},
    {"character after the closing quote begins the next field", "\"a\"x,b\r\n", {"a", "x", "b"}},
    {"blanks after the closing quote, then a character", "\"a\"  x\r\n", {"a", "x"}},
    {"closing quote then a lone carriage return", "\"a\"\rb", {"a", "b"}},
    {"closing quote then a line feed", "\"a\"\nb\r\n", {"a", "b"}},
    {"unclosed quote runs to the end", "\"abc\r\ndef,g", {"abc\r\ndef,g"}},
    {"leading tabs of a quoted field kept", "\"\ta\"", {"\ta"}},
    {"NUL dropped in both kinds of field", "a\0b,\"c\0d\"\r\n"s, {"ab", "cd"}},
    {"NUL alone gives an empty field", "\0\r\nx"s, {"", "x"}},
    {"Ctrl-Z ends the bytes", "a,b\x1a,c\r\n", {"a", "b"}},
    {"Ctrl-Z inside a quoted field", "\"a\x1a\"b", {"a"}},
};

TEST(ReadField, DrawingRules) {
  for (const ReaderCase& c : kDrawingRules) EXPECT_EQ(allFields(c.bytes), c.fields) << c.what;
}

// The response file: a lone line feed ends an item as CR LF does.
const std::vector<ReaderCase> kResponseFileRules = {
    {"one item a line", "1\nDRAW\nOUT\n5\n", {"1", "DRAW", "OUT", "5"}},
    {"CR LF still ends an item", "1\r\nDRAW\r\n", {"1", "DRAW"}},
    {"mixed line ends and commas", "1,DRAW\nOUT\r\n5", {"1", "DRAW", "OUT", "5"}},
    {"empty lines give empty items", "\n\nx\n", {"", "", "x"}},
    {"quoted item holding a comma", "\"a,b\"\nc\n", {"a,b", "c"}},
    {"quoted item keeps its line feeds", "\"a\nb\"\nc", {"a\nb", "c"}},
    {"trailing blanks before the line feed", "DRAW  \nOUT", {"DRAW", "OUT"}},
};

// With the flag set, "1\nDRAW" is two items; under the default rules the unquoted line feed would
// be dropped and the two joined as "1DRAW".
TEST(ReadField, ResponseFileRules) {
  for (const ReaderCase& c : kResponseFileRules)
    EXPECT_EQ(allFields(c.bytes, FieldRules{.loneLineFeedEndsField = true}), c.fields) << c.what;
}

TEST(ReadField, ReadsOneFieldAtATimeAndLeavesTheRest) {
  StringSource source("a, b\r\n\"c\" d");
  EXPECT_EQ(readField(source), "a");
  EXPECT_EQ(readField(source), "b");
  EXPECT_EQ(readField(source), "c");
  // No comma stands between the closing quote and d: the blank is skipped and d is a field of its
  // own.
  EXPECT_EQ(readField(source), "d");
  EXPECT_EQ(testing::causeOf([&] { readField(source); }), "Input past end of file");
}

TEST(ReadField, OnlyBlanksLeftIsInputPastEndOfFile) {
  // In the last case the x lies behind the Ctrl-Z, so it does not count as a field. An empty line
  // is different: "\r\n" still yields one empty field.
  for (std::string bytes : {""s, "   "s, "\x1a"s, "  \x1a x"s}) {
    StringSource source(bytes);
    EXPECT_EQ(testing::causeOf([&] { readField(source); }), "Input past end of file") << bytes;
  }
}

struct SeparatedCase {
  std::string bytes;
  std::string field;
  bool separated;
};

// Whether another field follows in the line: after a comma, or after bytes that follow a
// closing quote; not after a line end or the end of the bytes.
TEST(ReadField, TellsWhetherAnotherFieldFollowsInTheLine) {
  // In "a\n," the default rules drop the line feed, so the comma is what ends the field and the
  // flag is true. In "a, with its quote left open, the comma belongs to the field and nothing
  // follows.
  const std::vector<SeparatedCase> cases = {
      {"a,", "a", true},          {"a", "a", false},          {"a\r\nb", "a", false},
      {"\"a\" ,b", "a", true},    {"\"a\"x", "a", true},      {"\"a\"  ", "a", false},
      {"\"a\"\r\n,", "a", false}, {"\"a,", "a,", false},      {"a\n", "a", false},
      {"a\n,", "a", true},        {"\"a\"\x1a,", "a", false},
  };
  for (const SeparatedCase& c : cases) {
    StringSource source(c.bytes);
    // Starts as the opposite of the expected answer, so a readField that never sets the flag fails
    // in every case.
    bool separated = !c.separated;
    EXPECT_EQ(readField(source, {}, separated), c.field) << c.bytes;
    EXPECT_EQ(separated, c.separated) << c.bytes;
  }
}

TEST(OnlyBlanksLeft, TellsWhetherAFieldIsLeft) {
  StringSource blanks("   ");
  EXPECT_TRUE(onlyBlanksLeft(blanks));
  // A tab is not a blank here, so a field is still left; readField then strips it as a leading tab
  // and gives an empty field.
  StringSource tab(" \t");
  EXPECT_FALSE(onlyBlanksLeft(tab));
  EXPECT_EQ(readField(tab), "");
  StringSource item("  a");
  EXPECT_FALSE(onlyBlanksLeft(item));
  // The check before this read may pass over blanks but must leave the field itself unread.
  EXPECT_EQ(readField(item), "a");
  EXPECT_TRUE(onlyBlanksLeft(item));
}

// The same reader over a real file: reads go on across line ends, every byte passes through,
// and the first Ctrl-Z ends the file.
TEST(ReadField, ReadsAFileFieldByField) {
  testing::TempFolder folder;
  // The literal is split after \x1a because a hex escape takes in every hex digit that follows,
  // and the 7 would become part of it. The s suffix covers the joined literal and keeps the bytes
  // after the NUL.
  folder.write("keldrim.cfg",
               "1, \"DRAW\r\nX\"\r\n\x80\xff\0,5\nOUT\r\n\x1a"
               "7,8\r\n"s);
  DiskFileSystem files(folder.path());
  // The name differs in case from the one written, so opening must find the file regardless of
  // case.
  InputFile file = files.openForReading("KELDRIM.CFG");
  std::vector<std::string> fields;
  while (!onlyBlanksLeft(file)) fields.push_back(readField(file));
  // The NUL after \xff is dropped, the lone line feed joins 5 and OUT, and 7,8 behind the Ctrl-Z
  // never appears.
  EXPECT_EQ(fields, (std::vector<std::string>{"1", "DRAW\r\nX", "\x80\xff", "5OUT"}));
  EXPECT_EQ(testing::causeOf([&] { readField(file); }), "Input past end of file");
}

}  // namespace
}  // namespace keldrim
