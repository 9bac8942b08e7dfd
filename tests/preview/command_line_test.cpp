// The preview's form of the command line.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/captured_stream.h"

namespace keldrim::testing {
namespace {

// The program name goes in front because readCommandLine takes its arguments as main does, with
// the program itself at index 0 and counted: {"--preview", "draw"} is read as three arguments. The
// vector comes by value, so the insertion leaves the caller's list alone. No null pointer is put
// after the last argument, so the count alone marks the end.
CommandLine commandLineOf(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "keldrim");
  return readCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

TEST(PreviewCommandLine, NamesTheDrawingAsATypedInputNameAndPerhapsThePage) {
  // A name typed without an extension gets .TFX, so draw becomes draw.TFX. A page that was not
  // named stays an empty optional, which is how the preview knows to use its default.
  const CommandLine bare = commandLineOf({"--preview", "draw"});
  ASSERT_EQ(bare.mode, Mode::kPreview) << bare.problem;
  EXPECT_EQ(bare.preview.drawingName, "draw.TFX");
  EXPECT_FALSE(bare.preview.pageName.has_value());
  // The option may stand between the two names; only their order among themselves counts, the
  // drawing first. Draw.tfx has its extension already and keeps its case.
  const CommandLine named = commandLineOf({"Draw.tfx", "--preview", "page"});
  ASSERT_EQ(named.mode, Mode::kPreview) << named.problem;
  EXPECT_EQ(named.preview.drawingName, "Draw.tfx");
  EXPECT_EQ(named.preview.pageName, "page");
  // After -- a leading dash no longer makes an option, so -odd is read as a name and gets .TFX as
  // well.
  const CommandLine dashed = commandLineOf({"--preview", "--", "-odd"});
  ASSERT_EQ(dashed.mode, Mode::kPreview) << dashed.problem;
  EXPECT_EQ(dashed.preview.drawingName, "-odd.TFX");
}

struct MisuseCase {
  std::vector<const char*> arguments;
  const char* problem;
  // A failing case shows its arguments, not the bytes of the struct.
  friend void PrintTo(const MisuseCase& misuse, std::ostream* os) {
    for (const char* argument : misuse.arguments) *os << '"' << argument << "\" ";
  }
};

class PreviewMisuse : public ::testing::TestWithParam<MisuseCase> {};

TEST_P(PreviewMisuse, IsAUsageError) {
  const CommandLine commandLine = commandLineOf(GetParam().arguments);
  EXPECT_EQ(commandLine.mode, Mode::kUsageError);
  EXPECT_EQ(commandLine.problem, GetParam().problem);
}

// An empty argument counts as a name that was given, so it has a message of its own, apart from
// that of a missing name.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreviewMisuse,
    ::testing::Values(MisuseCase{{"--preview"}, "missing the drawing name after --preview"},
                      MisuseCase{{"--preview", "D", "P", "Q"}, "an extra name: Q"},
                      MisuseCase{{"--preview", ""}, "the drawing name is empty"},
                      MisuseCase{{"--preview", "D", ""}, "the page name is empty"},
                      MisuseCase{{"--preview", "--velocity", "10", "D"},
                                 "option --velocity does not go with --preview"},
                      MisuseCase{{"--preview=x", "D"}, "option --preview takes no value"},
                      MisuseCase{{"--preview", "--preview", "D"},
                                 "option --preview is given twice"}));

// The page plays and counts frames, and the usage says so.
TEST(PreviewCommandLine, TheUsageShowsTheOptionAndThatThePagePlaysFrames) {
  CapturedStream out, err;
  ASSERT_EQ(answerRequest(commandLineOf({"--help"}), out.file(), err.file()), 0);
  EXPECT_NE(out.text().find("       keldrim --preview DRAWING [PAGE]\n"), std::string::npos);
  EXPECT_NE(out.text().find("  --preview "), std::string::npos);
  EXPECT_NE(out.text().find("page that plays the drawing's frames in a browser, and prints the "
                            "page's name.\n"),
            std::string::npos);
}

}  // namespace
}  // namespace keldrim::testing
