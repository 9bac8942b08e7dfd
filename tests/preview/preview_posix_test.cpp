// What only a POSIX system has for the preview: names with a line end, angle brackets or bytes
// that are not UTF-8, /dev/full, and a signal sent to a child process.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/interrupt.h"
#include "preview/preview_run.h"
#include "support/captured_stream.h"
#include "support/child_process.h"
#include "support/faulty_file_system.h"
#include "support/temp_folder.h"

namespace keldrim::testing {
namespace {

TEST(Preview, AStandardOutputThatTakesNoMoreIsToldOnStandardErrorWithThePageKept) {
  Preview preview;
  preview.folder.write("DRAW.TFX", crlf({"BIT,1,2,a,b"}));
  std::FILE* full = std::fopen("/dev/full", "w");
  if (full == nullptr) GTEST_SKIP() << "no /dev/full";
  const int status =
      runPreview(preview.files, PreviewRequest{"DRAW.TFX", "P\x1b.html"}, full, preview.err.file());
  std::fclose(full);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(preview.err.text(),
            "keldrim: the preview page P\\x1b.html is saved, but standard output takes no more\n");
  EXPECT_EQ(preview.folder.names(), (std::vector<std::string>{"DRAW.TFX", "P\x1b.html"}));
}

// Once the page is in place the preview has succeeded: a signal right after the rename lets it
// print the page's name and end with status 0.
TEST(Preview, ASignalRightAfterThePageIsInPlaceLeavesItASuccess) {
  Preview preview;
  preview.folder.write("DRAW.TFX", crlf({"BIT,1,2,a,b"}));
  const int status = runInChild([&] {
    installInterruptHandlers();
    FaultyFileSystem files(preview.files);
    files.whenPutInPlace = [] { ::raise(SIGTERM); };
    CapturedStream out, err;
    const int ran =
        runPreview(files, PreviewRequest{"DRAW.TFX", std::nullopt}, out.file(), err.file());
    if (noticedInterrupt() != SIGTERM) return 3;
    if (out.text() != "DRAW.html\n" || !err.text().empty()) return 4;
    return endOfProgram(ran);
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(preview.folder.names(), (std::vector<std::string>{"DRAW.TFX", "DRAW.html"}));
}

TEST(Preview, ControlCharactersOfNamesAreShownAsEscapes) {
  Preview preview;
  preview.folder.write("DRAW.TFX", crlf({"BIT,1,2,a,b"}));
  EXPECT_EQ(preview.run("DRAW.TFX", "two\nlines.html"), 0);
  EXPECT_EQ(preview.out.text(), "two\\nlines.html\n");
  EXPECT_EQ(preview.run("NO\x1b[31m.TFX"), 1);
  EXPECT_EQ(preview.err.text(), "keldrim: cannot open NO\\x1b[31m.TFX: no such file\n");
}

TEST(Preview, TheTitleShowsAUtf8NameAsUtf8AndAnyOtherByteForByte) {
  Preview preview;
  preview.folder.write("\xc3\xa4rger.tfx", crlf({"BIT,1,2,a,b"}));
  preview.folder.write("\x84rger.tfx", crlf({"BIT,1,2,a,b"}));
  EXPECT_EQ(preview.run("\xc3\xa4rger.tfx", "one.html"), 0);
  EXPECT_EQ(preview.run("\x84rger.tfx", "two.html"), 0);
  // Both show as "ärger.tfx": the second name's byte 0x84 is "ä" in the DOS code page.
  for (const char* page : {"one.html", "two.html"}) {
    EXPECT_NE(preview.folder.read(page).find("<title>Preview of \u00e4rger.tfx</title>"),
              std::string::npos)
        << page;
  }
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
  EXPECT_NE(page.find("&lt;/script&gt;&lt;script&gt;document.body.dataset.ran=1&lt;"),
            std::string::npos);
  EXPECT_NE(page.find("x&quot;&gt;&lt;img src=x onerror=alert(1)&gt;"), std::string::npos);
  EXPECT_NE(page.find("&#39;&gt;&lt;svg onload=alert(2)&gt;&amp;amp;"), std::string::npos);
  EXPECT_NE(page.find("\u0398t\u0398 \u2591"), std::string::npos);
}

}  // namespace
}  // namespace keldrim::testing
