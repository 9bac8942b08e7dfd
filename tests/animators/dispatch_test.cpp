/*
 * Runs whole animations through animateDrawing and checks that the last line of the drawing picks
 * the animator, that the screen names the kind, and that the result carries kind and frame count.
 * Each test writes a drawing, fills in the job's settings and calls animateOne, which sets up the
 * output replacement and hands it on. The tests then read the screen, the folder or the result.
 * The failure tests also compare the cause, and check that the input is unchanged or that no
 * output was left behind.
 */
#include "animators/dispatch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>

#include "batch/batch.h"
#include "platform/failure.h"
#include "platform/output_replacement.h"
#include "support/failure_cause.h"
#include "support/folder_job.h"

namespace keldrim::testing {
namespace {

// A single animation of the job into its output drawing, which takes the place of the old one
// when it is whole.
ElementResult animateOne(Job& job) {
  // Takes the input name as well as the output name, so that an output which is the input under
  // another letter case can be refused.
  OutputReplacement output(job.files, job.settings.outputName, job.settings.inputName);
  // animateDrawing gives a list of results; front() relies on it holding at least one, which is
  // the one a single animation needs.
  return animateDrawing(job, output).front();
}

// The last line of a drawing written with CR LF line ends.
std::string lastLineOf(std::string_view drawing) {
  // The size is tested first because substr would throw on a start position past the end. The
  // marker text matches no expected line, so a missing line end fails the comparison.
  if (drawing.size() < 2 || drawing.substr(drawing.size() - 2) != "\r\n") return "<no line end>";
  // The final CR LF must go first, or rfind would find it instead of the one that ends the line
  // before.
  drawing.remove_suffix(2);
  std::size_t start = drawing.rfind("\r\n");
  return std::string(start == std::string_view::npos ? drawing : drawing.substr(start + 2));
}

struct KindCase {
  std::string name;
  std::string drawing;
  float iconCount;
  std::string screen;
  std::string lastOutputLine;
};

std::ostream& operator<<(std::ostream& out, const KindCase& c) {
  return out << c.name;
}

class DispatchElement : public ::testing::TestWithParam<KindCase> {};

// Each kind names itself and runs its own animator, which ends the output with a record of its
// own tag: the last frame for Bit Text and Mondo Font, the end record for Icons.
TEST_P(DispatchElement, NamesTheKindAndRunsItsAnimator) {
  const KindCase& c = GetParam();
  FolderJob run({"1"});
  run.folder.write("DRAW.TFX", c.drawing);
  // The values go by position: count, input name, output name, velocity, icon count.
  run.job.settings = {1, "DRAW.TFX", "OUT.TFX", 10, c.iconCount};

  animateOne(run.job);

  EXPECT_EQ(run.console.screen(), c.screen);
  EXPECT_EQ(lastLineOf(run.folder.read("OUT.TFX")), c.lastOutputLine);
  EXPECT_EQ(run.folder.read("DRAW.TFX"), c.drawing);
}

// The expected lines also tell the records apart. Bit Text and Mondo Font end with a frame whose
// coordinates have a leading blank, as in "BIT, 130,50,t,u", while the Icon end record has none
// and its tag is written in upper case although the drawing has "ico".
INSTANTIATE_TEST_SUITE_P(
    Kinds, DispatchElement,
    ::testing::Values(KindCase{"BitText",
                               crlf({"HEAD", "P", "BIT,100,50,a,b", "Q", "BIT,130,50,t,u"}), 0,
                               "\n\nAnimation type: Bit Text\n", "BIT, 130,50,t,u"},
                      KindCase{"MondoFont",
                               crlf({"HEAD", "L1", "L2", "MON,100,50,110,50,110,60,100,60,a,b",
                                     "MON,mid", "M2", "MON,130,50,140,50,140,60,130,60,t,u"}),
                               0, "\n\nAnimation type: Mondo Font\n",
                               "MON, 130,50, 140,50, 140,60, 130,60,t,u"},
                      KindCase{"Icon", crlf({"HEAD", "ICO,10,20,a,b", "ico,40,20,c,d"}), 0,
                               "How many icons ? 1\n\n\nAnimation type: Icon\n", "ICO,40,20,c,d"}),
    [](const auto& test) { return test.param.name; });

TEST(DispatchElement, IconCountGivenAsksNothing) {
  // No answers are scripted, so a question would end in a failure and not just in a different
  // screen.
  FolderJob run;
  std::string drawing = crlf({"HEAD", "ICO,10,20,a,b", "ICO,40,20,c,d"});
  run.folder.write("DRAW.TFX", drawing);
  run.job.settings = {1, "DRAW.TFX", "OUT.TFX", 10, 1};
  animateOne(run.job);
  EXPECT_EQ(run.console.screen(), "\n\nAnimation type: Icon\n");
}

TEST(DispatchElement, UnknownLastElementIsReportedAndFails) {
  // The answer is needed although the drawing has no icons: with a count of 0 the question comes
  // before the unknown kind is reported.
  FolderJob run({"1"});
  std::string drawing = crlf({"HEAD", "P", "Bit,100,50,a,b", "Q", "Bit,130,50,t,u"});
  run.folder.write("DRAW.TFX", drawing);
  run.job.settings = {1, "DRAW.TFX", "OUT.TFX", 10, 0};

  try {
    animateOne(run.job);
    // Returns from the test at once, so the checks after the handler run only when the failure was
    // thrown.
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_STREQ(failure.cause(),
                 "DRAW.TFX does not end with an Icon, Mondo Font or Bit Text element");
  }
  EXPECT_EQ(run.console.screen(),
            "How many icons ? 1\n\n\n"
            "Your Drawing has not ended with an ICON, MONDO FONT, or BIT TEXT\n");
  // The replacement had been set up by then, but a failed animation must not leave an output under
  // its final name.
  EXPECT_FALSE(run.folder.exists("OUT.TFX"));
  EXPECT_EQ(run.folder.read("DRAW.TFX"), drawing);
}

// The result names the kind and the frames written: the plan's last row S.
TEST(DispatchElement, GivesTheKindAndTheFramesOfTheAnimation) {
  struct Case {
    const char* sample;
    float iconCount;
    ElementKind kind;
    std::uint64_t frames;
  };
  const Case cases[] = {{"BITTEXT.TFX", 0, ElementKind::kBitText, 38}};
  for (const Case& c : cases) {
    FolderJob run;
    // Binary mode keeps the CR LF pairs as they are; a text-mode read could turn them into lone
    // line feeds, and the drawing would then read as one line.
    std::ifstream sample(std::string(KELDRIM_EXAMPLES_DIR) + "/" + c.sample, std::ios::binary);
    run.folder.write("DRAW.TFX", std::string(std::istreambuf_iterator<char>(sample), {}));
    run.job.settings = {1, "DRAW.TFX", "OUT.TFX", 10, c.iconCount};
    const ElementResult result = animateOne(run.job);
    EXPECT_EQ(result.kind, c.kind) << c.sample;
    EXPECT_EQ(result.frames, c.frames) << c.sample;
  }
  // Two frames at the least: a velocity beyond the distance.
  FolderJob run;
  // The path is 2 long at velocity 10, which is 0.2 of a step, and still gives a frame at the
  // start and one at the end.
  run.folder.write("DRAW.TFX", crlf({"HEAD", "ICO,10,20,a,b", "ICO,12,20,c,d"}));
  run.job.settings = {1, "DRAW.TFX", "OUT.TFX", 10, 1};
  const ElementResult icons = animateOne(run.job);
  EXPECT_EQ(icons.kind, ElementKind::kIcon);
  EXPECT_EQ(icons.frames, 2u);
}

// Each cause whole: what the user knows is named, and why.
TEST(DispatchElement, CausesNameWhatTheUserKnows) {
  struct Case {
    // Shown with each failed check, since all the rows run inside one test.
    const char* what;
    std::string drawing;
    std::string output;
    std::string cause;
  };
  // The first row has line feeds but no CR and gets the longer cause; the empty drawing has
  // neither and gets the short one. The last row holds a valid Bit Text drawing, so only its
  // output name can make it fail.
  const Case cases[] = {
      {"line feeds only", "HEAD\nBIT,1,2,a,b\nBIT,5,2,a,b\n", "OUT.TFX",
       "DRAW.TFX does not end with an Icon, Mondo Font or Bit Text element: it has no CR line "
       "ends, so it reads as one line (the drawing program writes CR LF)"},
      {"an unknown last line with CR line ends", crlf({"HEAD", "XYZ"}), "OUT.TFX",
       "DRAW.TFX does not end with an Icon, Mondo Font or Bit Text element"},
      {"an empty drawing", "", "OUT.TFX",
       "DRAW.TFX does not end with an Icon, Mondo Font or Bit Text element"},
      {"the output is the input in another case",
       crlf({"HEAD", "P", "BIT,1,2,a,b", "Q", "BIT,5,2,a,b"}), "draw.tfx",
       "the output drawing draw.tfx is the input drawing DRAW.TFX"},
  };
  for (const Case& c : cases) {
    // The rows with no known kind have a count of 0 and use this answer; without it they would
    // fail for want of input and give another cause.
    FolderJob run({"1"});
    run.folder.write("DRAW.TFX", c.drawing);
    run.job.settings = {1, "DRAW.TFX", c.output, 10, 0};
    EXPECT_EQ(causeOf([&] { animateOne(run.job); }), c.cause) << c.what;
    // Matters most for the row whose output is the input, where writing would destroy the drawing.
    EXPECT_EQ(run.folder.read("DRAW.TFX"), c.drawing) << c.what;
  }
}

TEST(DispatchElement, MissingDrawingFailsBeforeAnyLine) {
  FolderJob run;
  run.job.settings = {1, "NONE.TFX", "OUT.TFX", 10, 0};
  // No answers are scripted and the count is 0, so asking before opening the drawing would give a
  // different cause here.
  EXPECT_EQ(causeOf([&] { animateOne(run.job); }), "cannot open NONE.TFX: no such file");
  EXPECT_EQ(run.console.screen(), "");
  EXPECT_FALSE(run.folder.exists("OUT.TFX"));
}

}  // namespace
}  // namespace keldrim::testing
