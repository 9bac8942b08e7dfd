/*
 * Checks how the bytes of drawings and of file names become text that can stand in an HTML page.
 * pageText reads each byte as a character of the DOS code page and escapes markup characters,
 * appendPageText does so up to a limit in bytes, and nameText prefers to read a name as UTF-8. The
 * two parameterized suites share one case type, whose printer spells the input bytes out so that a
 * failing case can be read.
 */
#include "preview/page_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

namespace keldrim::testing {
namespace {

// Bytes as a C string would spell them: printable ASCII as it is, any other byte as \xNN.
void printBytes(const std::string& bytes, std::ostream* os) {
  *os << '"';
  for (const char byte : bytes) {
    // Where char is signed, \xb0 would be negative and print as ffffffb0; as an unsigned value it
    // is 176 and prints as b0.
    const auto code = static_cast<unsigned char>(byte);
    if (code >= 0x20 && code < 0x7f && code != '"' && code != '\\') {
      *os << byte;
    } else {
      // An escape such as \xb0 takes four characters and the closing zero.
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02x", code);
      *os << escape;
    }
  }
  *os << '"';
}

struct TextCase {
  std::string bytes;
  std::string shown;
  friend void PrintTo(const TextCase& c, std::ostream* os) { printBytes(c.bytes, os); }
};

class PageText : public ::testing::TestWithParam<TextCase> {};

TEST_P(PageText, IsSafeMarkupInUtf8) {
  EXPECT_EQ(pageText(GetParam().bytes), GetParam().shown);
}

// The &lt; case shows that input is never taken as markup already: its & is escaped again. Control
// bytes have drawings in the code page, so \x01 becomes a face and not a control character.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageText,
    ::testing::Values(TextCase{"KELDRIM 1.0", "KELDRIM 1.0"},
                      TextCase{"</script><script>alert(1)</script>",
                               "&lt;/script&gt;&lt;script&gt;alert(1)&lt;/script&gt;"},
                      TextCase{"a\"b'c&d", "a&quot;b&#39;c&amp;d"}, TextCase{"&lt;", "&amp;lt;"},
                      TextCase{"\x80\x81\x9c\xa0\xe1\xfb", "\u00c7\u00fc\u00a3\u00e1\u00df\u221a"},
                      TextCase{"\xb0\xc4\xdb\xfe\xff", "\u2591\u2500\u2588\u25a0\u00a0"},
                      TextCase{std::string("\x01\x0d\x1f\x7f", 4), "\u263a\u266a\u25bc\u2302"}));

TEST(PageText, ALimitKeepsWholeCharactersWithinItsBytes) {
  // The text starts with x to show that the limit counts only the bytes added: abc fits a limit of
  // 3 although the string ends up with four bytes.
  std::string out = "x";
  EXPECT_TRUE(appendPageText(out, "abc", 3));
  EXPECT_EQ(out, "xabc");
  out.clear();
  // "&" takes five bytes of page text and \xb0 three: neither is cut in two.
  EXPECT_FALSE(appendPageText(out, "ab&c", 6));
  EXPECT_EQ(out, "ab");
  out.clear();
  // The a and the first \xb0 take 1 + 3 = 4 bytes; the second would make 7, over the limit of 6.
  EXPECT_FALSE(appendPageText(out, "a\xb0\xb0", 6));
  EXPECT_EQ(out, "a\u2591");
}

class NameText : public ::testing::TestWithParam<TextCase> {};

TEST_P(NameText, ShowsUtf8AsItSpellsAndOtherBytesAsTheCodePageDraws) {
  EXPECT_EQ(nameText(GetParam().bytes), GetParam().shown);
}

// The choice between UTF-8 and the code page is made for the whole name. In \xc3\xa4\x80 the first
// two bytes would be valid UTF-8, but the stray \x80 makes all three show as code page characters.
INSTANTIATE_TEST_SUITE_P(Cases, NameText,
                         ::testing::Values(TextCase{"DRAW.TFX", "DRAW.TFX"},
                                           TextCase{"\xc3\xa4rger.tfx", "\u00e4rger.tfx"},
                                           TextCase{"\xe2\x82\xac \xf0\x9f\x90\xa6.TFX",
                                                    "\u20ac \U0001f426.TFX"},
                                           TextCase{"<b>&\".TFX", "&lt;b&gt;&amp;&quot;.TFX"},
                                           TextCase{"two\nlines", "two\u25d9lines"},
                                           // Not UTF-8: a lone lead byte, a lone continuation byte,
                                           // an overlong form, a surrogate.
                                           TextCase{"\x84rger.tfx", "\u00e4rger.tfx"},
                                           TextCase{"\xc3\xa4\x80", "\u251c\u00f1\u00c7"},
                                           TextCase{"\xc0\xaf", "\u2514\u00bb"},
                                           TextCase{"\xed\xa0\x80", "\u03c6\u00e1\u00c7"}));

}  // namespace
}  // namespace keldrim::testing
