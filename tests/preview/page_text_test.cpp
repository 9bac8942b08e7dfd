/*
 * Checks that pageText turns a drawing's raw bytes into UTF-8 that a browser shows as plain text:
 * markup characters become entities, while control bytes and bytes from 0x7f up become code page
 * 437 glyphs.
 */
#include "preview/page_text.h"

#include <gtest/gtest.h>

#include <string>

namespace keldrim::testing {
namespace {

struct TextCase {
  std::string bytes;
  std::string shown;
};

class PageText : public ::testing::TestWithParam<TextCase> {};

TEST_P(PageText, IsSafeMarkupInUtf8) {
  EXPECT_EQ(pageText(GetParam().bytes), GetParam().shown);
}

// An ampersand is escaped even where it already begins an entity, so "&lt;" becomes "&amp;lt;" and
// the reader sees the drawing's own four characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageText,
    ::testing::Values(TextCase{"KELDRIM 1.0", "KELDRIM 1.0"},
                      TextCase{"</script><script>alert(1)</script>",
                               "&lt;/script&gt;&lt;script&gt;alert(1)&lt;/script&gt;"},
                      TextCase{"a\"b'c&d", "a&quot;b&#39;c&amp;d"}, TextCase{"&lt;", "&amp;lt;"},
                      TextCase{"\x80\x81\x9c\xa0\xe1\xfb", "\u00c7\u00fc\u00a3\u00e1\u00df\u221a"},
                      TextCase{"\xb0\xc4\xdb\xfe\xff", "\u2591\u2500\u2588\u25a0\u00a0"},
                      TextCase{std::string("\x01\x0d\x1f\x7f", 4), "\u263a\u266a\u25bc\u2302"}));

}  // namespace
}  // namespace keldrim::testing
