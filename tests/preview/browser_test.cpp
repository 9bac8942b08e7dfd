// The preview pages of the four samples' animations, opened in a real headless Chromium: the
// step that a "#step=K" fragment asks for is drawn at its place, the page reports its steps,
// and the browser logs no script error.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "preview/png_image.h"
#include "preview/preview.h"
#include "support/program_run.h"
#include "support/temp_folder.h"
#include "support/whole_run.h"

namespace keldrim::testing {
namespace {

constexpr int kWindowWidth = 800;
constexpr int kWindowHeight = 600;
// Where the page lays out its picture: below the controls, above the notes.
constexpr double kViewTop = 41;
constexpr double kViewHeight = kWindowHeight - 105;

constexpr Rgb kBitColour{0xe0, 0x00, 0x00};
constexpr Rgb kIconColour{0x00, 0x50, 0xff};
constexpr Rgb kMondoColour{0x00, 0xa0, 0x00};
constexpr Rgb kMarkColour{0xff, 0x00, 0xff};

std::optional<std::string> findChromium() {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "/usr/bin";
  for (const char* name : {"chromium", "chromium-browser"}) {
    std::size_t start = 0;
    while (start <= folders.size()) {
      std::size_t end = folders.find(':', start);
      if (end == std::string::npos) end = folders.size();
      const std::filesystem::path candidate =
          std::filesystem::path(folders.substr(start, end - start)) / name;
      if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
      start = end + 1;
    }
  }
  return std::nullopt;
}

// The browser, headless, as root in a container: without its sandbox, with a profile of its
// own so that several tests can run it at once.
class Browser {
 public:
  explicit Browser(std::string program) : program_(std::move(program)) {}

  ProgramRun open(const std::filesystem::path& page, const std::string& fragment,
                  const std::vector<std::string>& what) {
    std::vector<std::string> arguments{
        "--headless",
        "--no-sandbox",
        "--disable-gpu",
        "--hide-scrollbars",
        "--no-first-run",
        "--enable-logging=stderr",
        "--v=0",
        "--user-data-dir=" + profile_.path().string(),
        "--window-size=" + std::to_string(kWindowWidth) + "," + std::to_string(kWindowHeight)};
    arguments.insert(arguments.end(), what.begin(), what.end());
    arguments.push_back("file://" + page.string() + fragment);
    return runProgram(program_, arguments, profile_.path());
  }

  std::string dumpDom(const std::filesystem::path& page, const std::string& fragment) {
    const ProgramRun run = open(page, fragment, {"--dump-dom"});
    EXPECT_EQ(run.status, 0) << run.err;
    expectNoConsoleMessage(run);
    return run.out;
  }

  PngImage screenshot(const std::filesystem::path& page, const std::string& fragment) {
    const std::filesystem::path picture = pictures_ / "page.png";
    const ProgramRun run = open(page, fragment, {"--screenshot=" + picture.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    expectNoConsoleMessage(run);
    std::ifstream in(picture, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return readPng(bytes);
  }

 private:
  // A script error, a refused script or anything the page logs shows as a console line.
  static void expectNoConsoleMessage(const ProgramRun& run) {
    EXPECT_EQ(run.err.find(":CONSOLE"), std::string::npos) << run.err;
  }

  std::string program_;
  TempFolder profile_;
  TempFolder pictures_;
};

// The value of the attribute `name` in the first tag after `from` in `dom`.
std::string attribute(const std::string& dom, std::size_t from, const std::string& name) {
  const std::size_t at = dom.find(" " + name + "=\"", from);
  if (at == std::string::npos || at > dom.find('>', from)) return "<none>";
  const std::size_t begin = at + name.size() + 3;
  return dom.substr(begin, dom.find('"', begin) - begin);
}

struct Point {
  double x = 0;
  double y = 0;
};

// The page's picture as the browser lays it out: the view box fitted into the view, centred.
struct ScreenMap {
  explicit ScreenMap(const std::string& viewBox) {
    std::sscanf(viewBox.c_str(), "%lf %lf %lf %lf", &x, &y, &width, &height);
    scale = std::min(kWindowWidth / width, kViewHeight / height);
  }
  Point toScreen(Point p) const {
    return {(kWindowWidth - width * scale) / 2 + (p.x - x) * scale,
            kViewTop + (kViewHeight - height * scale) / 2 + (p.y - y) * scale};
  }
  double x = 0, y = 0, width = 1, height = 1, scale = 1;
};

// Pixels close to `colour` in a small box around where an element drawn at `place` begins.
int pixelsNear(const PngImage& image, Point place, Rgb colour) {
  int found = 0;
  for (int y = static_cast<int>(place.y) - 6; y <= static_cast<int>(place.y) + 16; ++y) {
    for (int x = static_cast<int>(place.x) - 6; x <= static_cast<int>(place.x) + 16; ++x) {
      if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
      const Rgb p = image.at(x, y);
      if (std::abs(p.r - colour.r) + std::abs(p.g - colour.g) + std::abs(p.b - colour.b) <= 90)
        ++found;
    }
  }
  return found;
}

// A step of the page as its markup gives it.
struct PageStep {
  Point place;
  Rgb colour;
};

PageStep stepOf(const std::string& dom, int k) {
  const std::string id = "id=\"step-" + std::to_string(k) + "\"";
  const std::size_t at = dom.find(id);
  EXPECT_NE(at, std::string::npos) << id;
  if (at == std::string::npos) return {};
  const std::size_t tag = dom.rfind('<', at);
  PageStep step;
  step.place = {std::stod(attribute(dom, tag, "data-x")), std::stod(attribute(dom, tag, "data-y"))};
  const std::string body = dom.substr(at, dom.find("</g>", at) - at);
  step.colour = body.find("class=\"bit\"") != std::string::npos    ? kBitColour
                : body.find("class=\"icon\"") != std::string::npos ? kIconColour
                                                                   : kMondoColour;
  return step;
}

struct SampleCase {
  const char* sample;
  std::vector<std::string> answers;
  int steps;
  Point first;            // the element's start placement
  Point last;             // its end placement
  bool overlaps = false;  // the first step's element covers the last step's placement
};

void PrintTo(const SampleCase& c, std::ostream* os) {
  *os << c.sample;
}

class SamplePreview : public ::testing::TestWithParam<SampleCase> {
 protected:
  void SetUp() override {
    const std::optional<std::string> chromium = findChromium();
    if (!chromium) {
      // CI installs the browser; a machine without it cannot run these tests.
      if (std::getenv("CI") != nullptr) FAIL() << "chromium is not installed";
      GTEST_SKIP() << "chromium is not installed";
    }
    browser_.emplace(*chromium);
  }

  std::optional<Browser> browser_;
};

// Animates the sample in-process and writes the preview of the animation.
std::filesystem::path previewOfAnimation(FolderRun& flow, const SampleCase& c) {
  std::ifstream in(std::filesystem::path(KELDRIM_EXAMPLES_DIR) / (std::string(c.sample) + ".TFX"),
                   std::ios::binary);
  flow.folder.write(std::string(c.sample) + ".TFX",
                    std::string(std::istreambuf_iterator<char>(in), {}));
  EXPECT_EQ(flow.run(), 0) << flow.dialogue();
  EXPECT_EQ(writePreview(flow.files, PreviewRequest{"OUT.TFX", std::nullopt}), "OUT.html");
  return flow.folder / "OUT.html";
}

TEST_P(SamplePreview, ShowsTheAskedStepAtItsPlace) {
  const SampleCase& c = GetParam();
  FolderRun flow(c.answers);
  const std::filesystem::path page = previewOfAnimation(flow, c);
  const int middle = (c.steps + 1) / 2;

  const std::string dom = browser_->dumpDom(page, "#step=" + std::to_string(middle));
  const std::string position = "step " + std::to_string(middle) + " of " + std::to_string(c.steps);
  EXPECT_NE(dom.find("<span id=\"position\">" + position + "</span>"), std::string::npos) << dom;
  EXPECT_NE(dom.find("<g class=\"step current\" id=\"step-" + std::to_string(middle) + "\""),
            std::string::npos);
  const ScreenMap map(attribute(dom, dom.find("<svg id=\"view\""), "viewBox"));

  std::vector<PageStep> steps{stepOf(dom, 1), stepOf(dom, middle), stepOf(dom, c.steps)};
  EXPECT_EQ(steps[0].place.x, c.first.x);
  EXPECT_EQ(steps[0].place.y, c.first.y);
  EXPECT_EQ(steps[2].place.x, c.last.x);
  EXPECT_EQ(steps[2].place.y, c.last.y);

  const int asked[] = {1, middle, c.steps};
  for (int k = 0; k < 3; ++k) {
    const PngImage image = browser_->screenshot(page, "#step=" + std::to_string(asked[k]));
    ASSERT_EQ(image.width, kWindowWidth);
    const PageStep& shown = steps[k];
    const PageStep& other = steps[k == 0 ? 2 : 0];
    EXPECT_GT(pixelsNear(image, map.toScreen(shown.place), shown.colour), 3) << "step " << asked[k];
    EXPECT_GT(pixelsNear(image, map.toScreen(shown.place), kMarkColour), 3) << "step " << asked[k];
    EXPECT_EQ(pixelsNear(image, map.toScreen(other.place), kMarkColour), 0)
        << "step " << asked[k] << ", around another step";
    if (c.overlaps) continue;
    EXPECT_EQ(pixelsNear(image, map.toScreen(other.place), other.colour), 0)
        << "step " << asked[k] << ", around another step";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Samples, SamplePreview,
    ::testing::Values(
        SampleCase{"BITTEXT", {"1", "BITTEXT", "OUT", "10"}, 37, {40, 200}, {400, 260}},
        SampleCase{"MONDO", {"1", "MONDO", "OUT", "10"}, 5, {20, 40}, {60, 40}, true},
        SampleCase{"ICONS", {"1", "ICONS", "OUT", "10", "3"}, 21, {40, 60}, {240, 100}},
        SampleCase{"BATCH", {"2", "BATCH", "OUT", "10", "2"}, 52, {40, 300}, {400, 50}}),
    [](const ::testing::TestParamInfo<SampleCase>& param) { return param.param.sample; });

class HostilePreview : public SamplePreview {};

TEST_F(HostilePreview, RunsNoMarkupOrScriptFromTheDrawing) {
  TempFolder folder;
  DiskFileSystem files(folder.path());
  folder.write("EVIL.TFX",
               crlf({"BIT,10,20,\"</script><script>document.body.dataset.ran='1'</script>\",b",
                     "ICO,30,40,x\"><img src=x onerror=\"document.body.dataset.ran='2'\">,1",
                     "MON,1,2,3,4,5,6,7,8,'><svg onload=document.body.dataset.ran=3>,1",
                     "BIT,50,60,<b id=injected>bold</b>,b"}));
  const std::filesystem::path page = folder / writePreview(files, PreviewRequest{"EVIL.TFX", {}});
  for (const char* fragment : {"#step=1", "#step=2", "#step=3", "#step=4"}) {
    const std::string dom = browser_->dumpDom(page, fragment);
    EXPECT_EQ(dom.find("data-ran"), std::string::npos) << fragment;
    EXPECT_EQ(dom.find("<img"), std::string::npos);
    EXPECT_EQ(dom.find("id=\"injected\""), std::string::npos);
    EXPECT_NE(dom.find("step " + std::string(fragment + 6) + " of 4"), std::string::npos);
    // The texts are there, shown as they are.
    EXPECT_NE(dom.find("&lt;/script&gt;&lt;script&gt;"), std::string::npos);
    EXPECT_NE(dom.find("&lt;b id=injected&gt;bold&lt;/b&gt;"), std::string::npos);
  }
}

}  // namespace
}  // namespace keldrim::testing
