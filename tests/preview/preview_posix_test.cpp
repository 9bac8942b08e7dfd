// Names that only a POSIX system takes: a line end and angle brackets in a file's name.
#include <gtest/gtest.h>

#include <string>

#include "preview/preview_run.h"
#include "support/temp_folder.h"

namespace keldrim::testing {
namespace {

TEST(Preview, ControlCharactersOfNamesAreShownAsEscapes) {
  Preview preview;
  preview.folder.write("DRAW.TFX", crlf({"BIT,1,2,a,b"}));
  EXPECT_EQ(preview.run("DRAW.TFX", "two\nlines.html"), 0);
  EXPECT_EQ(preview.out.text(), "two\\nlines.html\n");
  EXPECT_EQ(preview.run("NO\x1b[31m.TFX"), 1);
  EXPECT_EQ(preview.err.text(), "keldrim: cannot open NO\\x1b[31m.TFX: no such file\n");
}

TEST(Preview, TextsOfTheDrawingAreShownNeverRun) {
  Preview preview;
  preview.folder.write(
      "DRAW.TFX",
      crlf({"LIN,0,0,\"<script>x()</script>\",1",
            "BIT,1,2,\"</script><script>document.body.dataset.ran=1</script>\",b",
            "ICO,5,6,x\"><img src=x onerror=alert(1)>,1",
            "MON,1,2,3,4,5,6,7,8,'><svg onload=alert(2)>&amp;,1", "BIT,9,9,\xe9t\xe9 \xb0,b"}));
  EXPECT_EQ(preview.run("DRAW.TFX", "<b>.html"), 0);
  const std::string page = preview.folder.read("<b>.html");
  EXPECT_EQ(occurrences(page, "<script"), 1u);
  EXPECT_EQ(occurrences(page, "</script>"), 1u);
  EXPECT_EQ(occurrences(page, "<img"), 0u);
  EXPECT_EQ(occurrences(page, "<svg"), 1u);
  EXPECT_EQ(occurrences(page, "<b>"), 0u);
  EXPECT_NE(page.find("&lt;/script&gt;&lt;script&gt;document.body.dataset.ran=1&lt;/script&gt;"),
            std::string::npos);
  EXPECT_NE(page.find("x&quot;&gt;&lt;img src=x onerror=alert(1)&gt;"), std::string::npos);
  EXPECT_NE(page.find("&#39;&gt;&lt;svg onload=alert(2)&gt;&amp;amp;"), std::string::npos);
  EXPECT_NE(page.find("\u0398t\u0398 \u2591"), std::string::npos);
}

}  // namespace
}  // namespace keldrim::testing
