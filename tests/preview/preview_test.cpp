#include "preview/preview.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/disk_file_system.h"
#include "platform/system_error_text.h"
#include "support/captured_stream.h"
#include "support/failure_cause.h"
#include "support/faulty_file_system.h"
#include "support/played_signal.h"
#include "support/temp_folder.h"

namespace keldrim::testing {
namespace {

std::size_t occurrences(const std::string& text, const std::string& piece) {
  std::size_t count = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
    ++count;
  return count;
}

struct Preview {
  TempFolder folder;
  DiskFileSystem files{folder.path()};
  CapturedStream out;
  CapturedStream err;
  int run(const std::string& drawing, std::optional<std::string> page = std::nullopt) {
    return runPreview(files, PreviewRequest{drawing, std::move(page)}, out.file(), err.file());
  }
};

TEST(Preview, WritesThePageUnderTheDrawingsResolvedNameAndPrintsIt) {
  Preview preview;
  preview.folder.write("draw.tfx", crlf({"BIT,1,2,a,b", "BIT,3,4,a,b"}));
  EXPECT_EQ(preview.run("DRAW.TFX"), 0);
  EXPECT_EQ(preview.out.text(), "draw.html\n");
  EXPECT_EQ(preview.err.text(), "");
  EXPECT_EQ(preview.folder.names(), (std::vector<std::string>{"draw.html", "draw.tfx"}));
  const std::string page = preview.folder.read("draw.html");
  EXPECT_NE(page.find("<title>Preview of draw.tfx</title>"), std::string::npos);
  EXPECT_NE(page.find("step 1 of 2"), std::string::npos);
}

TEST(Preview, WritesTheNamedPageReplacingAnOldOne) {
  Preview preview;
  preview.folder.write("DRAW.TFX", crlf({"BIT,1,2,a,b"}));
  preview.folder.write("old.html", "old");
  EXPECT_EQ(preview.run("DRAW.TFX", "old.html"), 0);
  EXPECT_EQ(preview.out.text(), "old.html\n");
  EXPECT_EQ(preview.folder.names(), (std::vector<std::string>{"DRAW.TFX", "old.html"}));
  EXPECT_EQ(preview.folder.read("old.html").rfind("<!DOCTYPE html>", 0), 0u);
}

struct RefusalCase {
  const char* what;
  const char* page;  // nullptr for the default
  const char* err;
};

class PreviewRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(PreviewRefusal, ExitsWithOneLineOfCauseAndLeavesTheFolderAsItWas) {
  Preview preview;
  const std::string drawing = crlf({"BIT,1,2,a,b"});
  preview.folder.write("DRAW.TFX", drawing);
  const RefusalCase& c = GetParam();
  const char* name = std::string(c.what) == "missing drawing" ? "NONE.TFX" : "DRAW.TFX";
  EXPECT_EQ(preview.run(name, c.page ? std::optional<std::string>(c.page) : std::nullopt), 1);
  EXPECT_EQ(preview.err.text(), c.err);
  EXPECT_EQ(preview.out.text(), "");
  EXPECT_EQ(preview.folder.names(), std::vector<std::string>{"DRAW.TFX"}) << c.what;
  EXPECT_EQ(preview.folder.read("DRAW.TFX"), drawing);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PreviewRefusal,
    ::testing::Values(
        RefusalCase{"missing drawing", nullptr, "keldrim: cannot open NONE.TFX: no such file\n"},
        RefusalCase{"page is the drawing", "draw.tfx",
                    "keldrim: the output drawing draw.tfx is the input drawing DRAW.TFX\n"},
        RefusalCase{"page in a missing folder", "nowhere/page.html",
                    "keldrim: cannot open nowhere/page.html for writing: no such file\n"},
        RefusalCase{"page is a folder", ".",
                    "keldrim: cannot open . for writing: it is a folder\n"}));

// A fault at each call of the page's replacement: the old page stays byte for byte, and where
// there was none, none is left; the cause names the page as it was given.
TEST(Preview, AFaultAtEachCallOfTheReplacementLeavesTheOldPage) {
  struct Fault {
    FileCall call;
    int error;
    std::string cause;
  };
  const Fault faults[] = {
      {FileCall::createPrivateFile, EACCES, "cannot open show.html for writing: "},
      {FileCall::write, ENOSPC, "cannot write show.html: "},
      {FileCall::close, EIO, "cannot write show.html: "},
      {FileCall::putInPlace, EIO, "cannot replace show.html: "},
  };
  for (const Fault& fault : faults) {
    for (const bool oldPage : {true, false}) {
      SCOPED_TRACE(fault.cause + (oldPage ? " over an old page" : " with no old page"));
      Preview preview;
      preview.folder.write("DRAW.TFX", crlf({"BIT,1,2,a,b", "BIT,3,4,a,b"}));
      if (oldPage) preview.folder.write("show.html", "old");
      FaultyFileSystem faulty(preview.files);
      faulty.failAt(fault.call, 1, fault.error);
      EXPECT_EQ(runPreview(faulty, PreviewRequest{"DRAW.TFX", "show.html"}, preview.out.file(),
                           preview.err.file()),
                1);
      EXPECT_EQ(preview.err.text(),
                "keldrim: " + fault.cause + systemErrorText(fault.error) + "\n");
      EXPECT_EQ(preview.out.text(), "");
      if (oldPage) {
        EXPECT_EQ(preview.folder.read("show.html"), "old");
        EXPECT_EQ(preview.folder.names(), (std::vector<std::string>{"DRAW.TFX", "show.html"}));
      } else {
        EXPECT_EQ(preview.folder.names(), std::vector<std::string>{"DRAW.TFX"});
      }
    }
  }
}

TEST(Preview, AnInterruptEndsItSilentlyWithoutAPage) {
  Preview preview;
  preview.folder.write("DRAW.TFX", crlf({"BIT,1,2,a,b"}));
  playSignal(SIGINT);
  const int status = preview.run("DRAW.TFX");
  endPlayedSignals();
  EXPECT_EQ(status, 128 + SIGINT);
  EXPECT_EQ(preview.out.text(), "");
  EXPECT_EQ(preview.err.text(), "");
  EXPECT_EQ(preview.folder.names(), std::vector<std::string>{"DRAW.TFX"});
}

TEST(Preview, ControlCharactersOfNamesAreShownAsEscapes) {
  Preview preview;
  preview.folder.write("DRAW.TFX", crlf({"BIT,1,2,a,b"}));
  EXPECT_EQ(preview.run("DRAW.TFX", "two\nlines.html"), 0);
  EXPECT_EQ(preview.out.text(), "two\\nlines.html\n");
  EXPECT_EQ(preview.run("NO\x1b[31m.TFX"), 1);
  EXPECT_EQ(preview.err.text(), "keldrim: cannot open NO\\x1b[31m.TFX: no such file\n");
}

TEST(Preview, ADrawingWithoutElementsStillGetsAPageThatSaysSo) {
  Preview preview;
  preview.folder.write("DRAW.TFX", crlf({"TFX,640,480", "LIN,0,0,10,10", "STY,1"}));
  EXPECT_EQ(preview.run("DRAW.TFX"), 0);
  const std::string page = preview.folder.read("DRAW.html");
  EXPECT_NE(page.find("id=\"no-elements\""), std::string::npos);
  EXPECT_NE(page.find("step 0 of 0"), std::string::npos);
  EXPECT_NE(page.find("2 lines not drawn"), std::string::npos);
  EXPECT_EQ(occurrences(page, "<line "), 1u);
  EXPECT_EQ(occurrences(page, "class=\"step\""), 0u);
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

// A drawing of `count` Bit Text frames (two records each), moving one unit a frame.
std::string bitFrames(int count) {
  std::string bytes;
  for (int k = 0; k < count; ++k) {
    const std::string record = "BIT," + std::to_string(k) + ",7,T,b\r\n";
    bytes += "P\r\n" + record + "Q\r\n" + record;
  }
  return bytes;
}

TEST(Preview, ManyStepsAndLinesAreSampledEvenlyAndThePageSaysSo) {
  Preview preview;
  std::string bytes;
  for (int k = 0; k < 12000; ++k) bytes += "LIN," + std::to_string(k) + ",0,0,1\r\n";
  bytes += bitFrames(25000);
  preview.folder.write("DRAW.TFX", bytes);
  EXPECT_EQ(preview.run("DRAW.TFX"), 0);
  const std::string page = preview.folder.read("DRAW.html");
  EXPECT_EQ(occurrences(page, "class=\"step\""), 10000u);
  EXPECT_EQ(occurrences(page, "<line "), 10000u);
  EXPECT_NE(page.find("step 1 of 10000"), std::string::npos);
  EXPECT_NE(page.find("The drawing has 25000 steps; this page shows 10000 of them"),
            std::string::npos);
  EXPECT_NE(page.find("The background has 12000 lines; this page shows 10000 of them"),
            std::string::npos);
  // The first and the last of each are kept.
  EXPECT_NE(page.find("id=\"step-1\" data-step=\"1\" data-x=\"0\""), std::string::npos);
  EXPECT_NE(page.find("id=\"step-10000\" data-step=\"10000\" data-x=\"24999\""), std::string::npos);
  EXPECT_NE(page.find("<line x1=\"0\" y1=\"0\""), std::string::npos);
  EXPECT_NE(page.find("<line x1=\"11999\" y1=\"0\""), std::string::npos);
}

TEST(Preview, ALongLineIsReadByItsHeadAndItsTextShownCut) {
  Preview preview;
  const std::string text(300 * 1024, 'w');
  preview.folder.write("DRAW.TFX", crlf({"BIT,1,2," + text + ",b", "BIT,5,5,after,b",
                                         "BIT,6,6,cut\x1a", "BIT,7,7,never,b"}));
  EXPECT_EQ(preview.run("DRAW.TFX"), 0);
  const std::string page = preview.folder.read("DRAW.html");
  const std::string shown = std::string(64 * 1024 - 8, 'w') + "\u2026</text>";
  EXPECT_NE(page.find(">" + shown), std::string::npos);
  EXPECT_EQ(page.find(std::string(64 * 1024 - 7, 'w')), std::string::npos);
  EXPECT_NE(page.find(">after</text>"), std::string::npos);
  EXPECT_NE(page.find(">cut</text>"), std::string::npos);
  EXPECT_EQ(page.find("never"), std::string::npos);
  EXPECT_NE(page.find("id=\"cut-lines\">1 line is longer than 65536 bytes"), std::string::npos);
  EXPECT_NE(page.find("step 1 of 3"), std::string::npos);
}

TEST(Preview, ThePageNameComesFromTheResolvedDrawingName) {
  TempFolder folder;
  DiskFileSystem files(folder.path());
  std::filesystem::create_directory(folder / "Pics");
  folder.write("Pics/Title.Tfx", "");
  EXPECT_EQ(defaultPageName(files, "pics/TITLE.TFX"), "pics/Title.html");
  EXPECT_EQ(defaultPageName(files, "NEW.TFX"), "NEW.html");
  EXPECT_EQ(defaultPageName(files, "odd.tfx.bak"), "odd.tfx.bak.html");
}

}  // namespace
}  // namespace keldrim::testing
