// The real program's --preview: the page's name printed, and the exit statuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/temp_folder.h"

namespace keldrim::testing {
namespace {

TEST(PreviewProgram, WritesThePageAndPrintsItsName) {
  TempFolder folder;
  // Two Bit Text frames and the closing group.
  folder.write("draw.tfx", crlf({"P", "BIT,1,2,a,b", "Q", "BIT,1,2,a,b", "P", "BIT,5,6,a,b", "Q",
                                 "BIT,5,6,a,b", "P", "BIT,5,6,a,b"}));
  // The argument has neither the extension nor the file's case, yet draw.tfx is found, and the
  // page takes its name from the file's own spelling.
  const ProgramRun run = runProgram(KELDRIM_BINARY, {"--preview", "DRAW"}, folder.path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "draw.html\n");
  EXPECT_EQ(run.err, "");
  EXPECT_NE(folder.read("draw.html").find("frame 1 of 2"), std::string::npos);
  // An exact listing, so a leftover temporary file would fail the test too.
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"draw.html", "draw.tfx"}));
}

TEST(PreviewProgram, AMissingDrawingExits1AndAMisuse2) {
  TempFolder folder;
  // The extension is left out here as well, and the error names the completed NONE.TFX. The page
  // name is valid, so only the drawing can cause status 1.
  const ProgramRun missing =
      runProgram(KELDRIM_BINARY, {"--preview", "NONE", "P.html"}, folder.path());
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err, "keldrim: cannot open NONE.TFX: no such file\n");
  const ProgramRun misuse = runProgram(KELDRIM_BINARY, {"--preview"}, folder.path());
  EXPECT_EQ(misuse.status, 2);
  EXPECT_EQ(misuse.err,
            "keldrim: missing the drawing name after --preview\n"
            "Try 'keldrim --help' for more information.\n");
  // Both runs share the folder, so this one check shows that neither left a file behind, not even
  // the requested P.html.
  EXPECT_EQ(folder.names(), std::vector<std::string>{});
}

}  // namespace
}  // namespace keldrim::testing
