/*
 * Checks the conversion between UTF-8 and UTF-16 in both directions. Valid texts have to survive
 * each way unchanged, and malformed input has to give an empty optional instead of a replacement
 * character. Each table entry carries a name that becomes part of the test's name.
 */
#include "platform/unicode_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace keldrim::testing {
namespace {

struct Conversion {
  const char* name;
  std::string utf8;
  std::u16string utf16;
};

class BothWays : public ::testing::TestWithParam<Conversion> {};

TEST_P(BothWays, EachFormGivesTheOther) {
  EXPECT_EQ(utf16FromUtf8(GetParam().utf8), GetParam().utf16);
  EXPECT_EQ(utf8FromUtf16(GetParam().utf16), GetParam().utf8);
}

// The extremes are the first and last one-byte characters and the last of two, three and four
// bytes. Explicit lengths keep the leading NUL: 1+1+2+3 makes 7 bytes against 4 UTF-16 units.
INSTANTIATE_TEST_SUITE_P(
    Characters, BothWays,
    ::testing::Values(Conversion{"Empty", "", u""}, Conversion{"Ascii", "OUT.TFX", u"OUT.TFX"},
                      Conversion{"TwoBytes", "Caf\xC3\xA9.TFX", u"Caf\u00E9.TFX"},
                      Conversion{"ThreeBytes", "\xE2\x96\x91", u"\u2591"},
                      Conversion{"FourBytes", "\xF0\x9F\x8E\xA8", u"\U0001F3A8"},
                      Conversion{"Extremes",
                                 std::string("\0\x7F\xDF\xBF\xEF\xBF\xBF", 7) + "\xF4\x8F\xBF\xBF",
                                 std::u16string(u"\0\u007F\u07FF\uFFFF", 4) + u"\U0010FFFF"}),
    [](const auto& test) { return test.param.name; });

struct Refusal {
  const char* name;
  std::string utf8;
};

class NotUtf8 : public ::testing::TestWithParam<Refusal> {};

TEST_P(NotUtf8, IsRefused) {
  EXPECT_EQ(utf16FromUtf8(GetParam().utf8), std::nullopt);
}

// The overlong forms would both decode to "/", which has a one-byte form. ED A0 80 would give the
// surrogate D800, and F4 90 80 80 the value 110000 hex, one past the last character.
INSTANTIATE_TEST_SUITE_P(
    Bytes, NotUtf8,
    ::testing::Values(Refusal{"OldCodePage", "Caf\xE9.TFX"}, Refusal{"LoneFollower", "\x80"},
                      Refusal{"CutShort", "\xC3"}, Refusal{"CutShortBeforeMore", "\xE2\x96O"},
                      Refusal{"OverlongSlash", "\xC0\xAF"},
                      Refusal{"OverlongThreeBytes", "\xE0\x80\xAF"},
                      Refusal{"Surrogate", "\xED\xA0\x80"},
                      Refusal{"BeyondTheLast", "\xF4\x90\x80\x80"},
                      Refusal{"FiveBytes", "\xF8\x88\x80\x80\x80"}, Refusal{"FE", "\xFE"}),
    [](const auto& test) { return test.param.name; });

// Covers a high surrogate at the end of the text, a low one with nothing before it, and a high one
// followed by an ordinary letter.
TEST(Utf16, ASurrogateWithoutItsPartnerIsRefused) {
  EXPECT_EQ(utf8FromUtf16(std::u16string(1, u'\xD800')), std::nullopt);
  EXPECT_EQ(utf8FromUtf16(std::u16string(1, u'\xDC00') + u"a"), std::nullopt);
  EXPECT_EQ(utf8FromUtf16(std::u16string(1, u'\xD83C') + u"a"), std::nullopt);
}

}  // namespace
}  // namespace keldrim::testing
