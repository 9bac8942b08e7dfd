/*
 * Checks the closing texts of a run: the completion report, and the error report with its cause on
 * standard error and its deletion of the response file. A FolderJob supplies a scripted console, a
 * file system on a temporary folder and a job whose settings a response file can fill. reportError
 * takes the ResponseFile that readResponseFile returned; with an empty one the file is looked up
 * by name in any letter case. With one from a real read, just the file that was read may be
 * deleted.
 */
#include "app/reports.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/response_file.h"
#include "support/folder_job.h"

namespace keldrim::testing {
namespace {

using Piece = ScriptedConsole::Piece;

// A failed ASSERT leaves only this helper, and the calling test goes on. It has to come before the
// loop, which would otherwise index past the end of a shorter list.
void expectPieces(const ScriptedConsole& console, const std::vector<Piece>& expected) {
  const auto& pieces = console.pieces();
  ASSERT_EQ(pieces.size(), expected.size()) << console.screen();
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(pieces[i].colour, expected[i].colour) << "piece " << i << ": " << pieces[i].text;
    EXPECT_EQ(pieces[i].text, expected[i].text) << "piece " << i;
  }
}

TEST(ReportCompletion, NamesTheSavedAndTheIntactDrawingInRed) {
  FolderJob run;
  // A colour other than those the report sets, so the pieces show which text keeps the caller's
  // colour and which has its own.
  run.console.setColour(3);
  reportCompletion(run.console, {1, "DRAW.TFX", "OUT.TFX", 10, 0});

  expectPieces(run.console, {{3, "<clear>"},
                             {3, "\n"},
                             {14, "Thank you for using the KELDRIM v 1.10 \n\n"},
                             {3, "Your Animated drawing has been saved as "},
                             {4, "OUT.TFX\n"},
                             {3, "\nYour original, UNanimated drawing is still intact as "},
                             {4, "DRAW.TFX\n"}});
  EXPECT_EQ(run.console.colour(), 7);
  EXPECT_EQ(run.console.errors(), "");
}

TEST(ReportCompletion, ShowsTheNamesAsTheyStand) {
  FolderJob run;
  run.console.setColour(3);
  reportCompletion(run.console, {3, "my draw.tfx", "ECHO is on.TFX", 2, 0});
  EXPECT_EQ(run.console.screen(),
            "\nThank you for using the KELDRIM v 1.10 \n\n"
            "Your Animated drawing has been saved as ECHO is on.TFX\n\n"
            "Your original, UNanimated drawing is still intact as my draw.tfx\n");
}

TEST(ReportError, TwoRedLinesTheCauseOnStandardErrorAndStatusOne) {
  FolderJob run;
  run.folder.write("keldrim.cfg", "1,DRAW,OUT,5\r\n");
  run.console.setColour(3);

  int status = reportError(run.console, run.files, {}, "cannot open DRAW.TFX: no such file");

  EXPECT_EQ(status, 1);
  expectPieces(run.console,
               {{3, "\n\n\n\n"},
                {4,
                 "Please check to see that you entered the correct file name and that\n"
                 "You drew your .TFX file correctly according to the KELDRIM Docs..\n"}});
  // The red stays set, where the completion report goes back to 7.
  EXPECT_EQ(run.console.colour(), 4);
  EXPECT_EQ(run.console.errors(), "keldrim: cannot open DRAW.TFX: no such file\n");
  EXPECT_FALSE(run.folder.exists("keldrim.cfg"));
}

class ResponseFileName : public ::testing::TestWithParam<std::string> {};

TEST_P(ResponseFileName, IsDeletedInAnyLetterCaseAndNothingElseIs) {
  FolderJob run;
  run.folder.write(GetParam(), "1\r\n");
  // Bystanders: the drawing, a half-written output and a temp.dat must survive, since only the
  // response file is the report's to delete.
  run.folder.write("DRAW.TFX", "HEAD\r\n");
  run.folder.write("OUT.TFX", "partly\r\n");
  run.folder.write("temp.dat", "BIT,1\r\n");

  EXPECT_EQ(reportError(run.console, run.files, {}, "disk full"), 1);

  EXPECT_EQ(run.folder.names(), (std::vector<std::string>{"DRAW.TFX", "OUT.TFX", "temp.dat"}));
  EXPECT_EQ(run.folder.read("OUT.TFX"), "partly\r\n");
  EXPECT_EQ(run.console.errors(), "keldrim: disk full\n");
}

INSTANTIATE_TEST_SUITE_P(Spellings, ResponseFileName,
                         ::testing::Values("keldrim.cfg", "KELDRIM.CFG", "Keldrim.Cfg"));

TEST(ReportError, AResponseFileThatCannotBeDeletedIsToldOnTheSameLine) {
  // The folder stays empty, so the deletion fails; its reason joins the cause after a semicolon
  // and the status is still 1.
  FolderJob run;

  int status = reportError(run.console, run.files, {}, "cannot create keldrim.cfg");

  EXPECT_EQ(status, 1);
  EXPECT_EQ(run.console.screen(),
            "\n\n\n\n"
            "Please check to see that you entered the correct file name and that\n"
            "You drew your .TFX file correctly according to the KELDRIM Docs..\n");
  EXPECT_EQ(run.console.errors(),
            "keldrim: cannot create keldrim.cfg; and the response file could not be deleted: "
            "no such file\n");
}

TEST(ReportError, DeletesTheResponseFileThatWasReadAndNoOtherSpelling) {
  FolderJob run;
  run.folder.write("keldrim.cfg", "1,DRAW,OUT,5\r\n");
  run.folder.write("KELDRIM.CFG", "2,OTHER,NAMES,7\r\n");
  if (!run.folder.exists("KELDRIM.CFG") || run.folder.names().size() != 2) {
    GTEST_SKIP() << "the folder does not tell letter case apart";
  }
  const ResponseFile read = readResponseFile(run.files, run.job.settings);
  // Makes sure the lower-case file was the one read; otherwise the expectations below would be
  // about the wrong file.
  ASSERT_EQ(run.job.settings.inputName, "DRAW");

  EXPECT_EQ(reportError(run.console, run.files, read, "disk full"), 1);

  EXPECT_EQ(run.folder.names(), std::vector<std::string>{"KELDRIM.CFG"});
  EXPECT_EQ(run.folder.read("KELDRIM.CFG"), "2,OTHER,NAMES,7\r\n");
  EXPECT_EQ(run.console.errors(), "keldrim: disk full\n");
}

TEST(ReportError, ANameThatNoLongerLeadsToTheFileReadIsLeftAndToldWhy) {
  FolderJob run;
  run.folder.write("keldrim.cfg", "1,DRAW,OUT,5\r\n");
  const ResponseFile read = readResponseFile(run.files, run.job.settings);
  // Replaced behind the run's back: another file under the same name is not the user's answers
  // that failed.
  run.folder.write("new.cfg", "new answers\r\n");
  // The rename puts a different file under the old name. Name and folder still match, so a check
  // by name alone would delete the new answers.
  std::filesystem::rename(run.folder / "new.cfg", run.folder / "keldrim.cfg");

  EXPECT_EQ(reportError(run.console, run.files, read, "disk full"), 1);

  EXPECT_EQ(run.folder.read("keldrim.cfg"), "new answers\r\n");
  EXPECT_EQ(run.console.errors(),
            "keldrim: disk full; and the response file could not be deleted: keldrim.cfg is no "
            "longer the file that was read\n");
}

TEST(ReportError, ACauseWithControlCharactersIsOneLineOnStandardError) {
  FolderJob run;
  run.folder.write("keldrim.cfg", "");
  // Only the control characters change: ESC becomes \x1b in visible form, while the [2J behind it
  // is printable and stays.
  reportError(run.console, run.files, {}, "cannot open EVIL\n\x1b[2JNAME.TFX: no such file");
  EXPECT_EQ(run.console.errors(), "keldrim: cannot open EVIL\\n\\x1b[2JNAME.TFX: no such file\n");
}

TEST(ReportCompletion, NamesReachTheScreenWithTheirControlCharactersEscaped) {
  FolderJob run;
  // The bell has no short form here and comes out as \x07, while CR and LF become \r and \n.
  reportCompletion(run.console, {1, "IN\x1b]0;owned\a.TFX", "OUT\r\nX.TFX", 10, 0});
  EXPECT_EQ(run.console.screen(),
            "\nThank you for using the KELDRIM v 1.10 \n\n"
            "Your Animated drawing has been saved as OUT\\r\\nX.TFX\n\n"
            "Your original, UNanimated drawing is still intact as IN\\x1b]0;owned\\x07.TFX\n");
}

}  // namespace
}  // namespace keldrim::testing
