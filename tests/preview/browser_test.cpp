// The preview pages of the four samples' animations, opened in a real headless Chromium: the
// frame that a "#frame=K" fragment asks for is drawn at its place, the page reports its frames,
// every element of a batch is drawn throughout on its own path, the keys play and step, and the
// browser logs no script error.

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
        // A wrapper page reaches into the preview it holds in a frame.
        "--allow-file-access-from-files",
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

// A frame of the page as its markup gives it.
struct PageFrame {
  Point place;
  Rgb colour;
};

PageFrame frameOf(const std::string& dom, int k) {
  const std::string id = "id=\"frame-" + std::to_string(k) + "\"";
  const std::size_t at = dom.find(id);
  EXPECT_NE(at, std::string::npos) << id;
  if (at == std::string::npos) return {};
  const std::size_t tag = dom.rfind('<', at);
  PageFrame frame;
  frame.place = {std::stod(attribute(dom, tag, "data-x")),
                 std::stod(attribute(dom, tag, "data-y"))};
  const std::string body = dom.substr(at, dom.find("</g>", at) - at);
  frame.colour = body.find("class=\"bit\"") != std::string::npos    ? kBitColour
                 : body.find("class=\"icon\"") != std::string::npos ? kIconColour
                                                                    : kMondoColour;
  return frame;
}

struct SampleCase {
  const char* sample;
  std::vector<std::string> answers;
  int frames;             // as the command line counts them
  Point first;            // the first element's start placement
  Point last;             // the last element's end placement
  bool overlaps = false;  // the first frame's element covers the last frame's placement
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

TEST_P(SamplePreview, ShowsTheAskedFrameAtItsPlace) {
  const SampleCase& c = GetParam();
  FolderRun flow(c.answers);
  const std::filesystem::path page = previewOfAnimation(flow, c);
  const int middle = (c.frames + 1) / 2;

  const std::string dom = browser_->dumpDom(page, "#frame=" + std::to_string(middle));
  const std::string position =
      "frame " + std::to_string(middle) + " of " + std::to_string(c.frames);
  EXPECT_NE(dom.find("<span id=\"position\">" + position + "</span>"), std::string::npos) << dom;
  EXPECT_NE(dom.find("<g class=\"frame shown\" id=\"frame-" + std::to_string(middle) + "\""),
            std::string::npos);
  const ScreenMap map(attribute(dom, dom.find("<svg id=\"view\""), "viewBox"));

  std::vector<PageFrame> frames{frameOf(dom, 1), frameOf(dom, middle), frameOf(dom, c.frames)};
  EXPECT_EQ(frames[0].place.x, c.first.x);
  EXPECT_EQ(frames[0].place.y, c.first.y);
  EXPECT_EQ(frames[2].place.x, c.last.x);
  EXPECT_EQ(frames[2].place.y, c.last.y);

  const int asked[] = {1, middle, c.frames};
  for (int k = 0; k < 3; ++k) {
    const PngImage image = browser_->screenshot(page, "#frame=" + std::to_string(asked[k]));
    ASSERT_EQ(image.width, kWindowWidth);
    const PageFrame& shown = frames[k];
    const PageFrame& other = frames[k == 0 ? 2 : 0];
    EXPECT_GT(pixelsNear(image, map.toScreen(shown.place), shown.colour), 3)
        << "frame " << asked[k];
    EXPECT_GT(pixelsNear(image, map.toScreen(shown.place), kMarkColour), 3) << "frame " << asked[k];
    EXPECT_EQ(pixelsNear(image, map.toScreen(other.place), kMarkColour), 0)
        << "frame " << asked[k] << ", around another frame";
    if (c.overlaps) continue;
    EXPECT_EQ(pixelsNear(image, map.toScreen(other.place), other.colour), 0)
        << "frame " << asked[k] << ", around another frame";
  }
}

// A page linked before frames were counted opens at the frame its "#step=K" asks for.
TEST_P(SamplePreview, AnOlderStepAddressStillOpensItsFrame) {
  const SampleCase& c = GetParam();
  FolderRun flow(c.answers);
  const std::filesystem::path page = previewOfAnimation(flow, c);
  const std::string dom = browser_->dumpDom(page, "#step=2");
  EXPECT_NE(dom.find("<span id=\"position\">frame 2 of " + std::to_string(c.frames) + "</span>"),
            std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Samples, SamplePreview,
    ::testing::Values(
        SampleCase{"BITTEXT", {"1", "BITTEXT", "OUT", "10"}, 38, {40, 200}, {400, 260}},
        SampleCase{"MONDO", {"1", "MONDO", "OUT", "10"}, 6, {20, 40}, {60, 40}, true},
        SampleCase{"ICONS", {"1", "ICONS", "OUT", "10", "3"}, 22, {40, 60}, {240, 100}},
        SampleCase{"BATCH", {"2", "BATCH", "OUT", "10", "2"}, 54, {40, 300}, {400, 50}}),
    [](const ::testing::TestParamInfo<SampleCase>& param) { return param.param.sample; });

class HostilePreview : public SamplePreview {};

TEST_F(HostilePreview, RunsNoMarkupOrScriptFromTheDrawing) {
  TempFolder folder;
  DiskFileSystem files(folder.path());
  const std::string evil =
      "BIT,10,20,\"</script><script>document.body.dataset.ran='1'</script>\",b";
  const std::string bold = "BIT,50,60,<b id=injected>bold</b>,b";
  // Two Bit Text frames, then an icon and a Mondo Font record on their own.
  folder.write("EVIL.TFX",
               crlf({"P", evil, "Q", evil, "P", bold, "Q", bold,
                     "ICO,30,40,x\"><img src=x onerror=\"document.body.dataset.ran='2'\">,1",
                     "MON,1,2,3,4,5,6,7,8,'><svg onload=document.body.dataset.ran=3>,1"}));
  const std::filesystem::path page = folder / writePreview(files, PreviewRequest{"EVIL.TFX", {}});
  for (const char* fragment : {"#frame=1", "#frame=2"}) {
    const std::string dom = browser_->dumpDom(page, fragment);
    EXPECT_EQ(dom.find("data-ran"), std::string::npos) << fragment;
    EXPECT_EQ(dom.find("<img"), std::string::npos);
    EXPECT_EQ(dom.find("id=\"injected\""), std::string::npos);
    EXPECT_NE(dom.find("frame " + std::string(fragment + 7) + " of 2"), std::string::npos);
    // The texts are there, shown as they are.
    EXPECT_NE(dom.find("&lt;/script&gt;&lt;script&gt;"), std::string::npos);
    EXPECT_NE(dom.find("&lt;b id=injected&gt;bold&lt;/b&gt;"), std::string::npos);
  }
}

class BatchPreview : public SamplePreview {};

// The part of `dom` from the element group that holds `inside` to the next one's start.
std::string elementAround(const std::string& dom, const std::string& inside) {
  const std::size_t at = dom.find(inside);
  if (at == std::string::npos) return "<none>";
  const std::string group = "<g class=\"element\">";
  const std::size_t begin = dom.rfind(group, at);
  return dom.substr(begin, std::min(dom.find(group, at), dom.find("</svg>", at)) - begin);
}

TEST_F(BatchPreview, DrawsEveryElementThroughoutOnItsOwnPath) {
  const SampleCase c{"BATCH", {"2", "BATCH", "OUT", "10", "2"}, 54, {40, 300}, {400, 50}};
  FolderRun flow(c.answers);
  const std::filesystem::path page = previewOfAnimation(flow, c);
  // The icons move in frames 1 to 22, the Bit Text in frames 23 to 54.
  const Point bitStart{100, 50};
  const Point iconEnd{40, 100};

  const std::string moving = browser_->dumpDom(page, "#frame=11");
  EXPECT_NE(
      elementAround(moving, "id=\"frame-11\"").find("<g class=\"frame shown\" id=\"frame-11\""),
      std::string::npos);
  // The Bit Text waits at its start placement: its first frame.
  const std::string waiting = elementAround(moving, "id=\"frame-23\"");
  EXPECT_NE(waiting.find("<g class=\"frame shown\" id=\"frame-23\""), std::string::npos);
  EXPECT_EQ(waiting.find("class=\"frame\" id=\"frame-11\""), std::string::npos);

  const std::string later = browser_->dumpDom(page, "#frame=40");
  // The icons stand at their end placement, with their end record.
  const std::string done = elementAround(later, "id=\"frame-11\"");
  EXPECT_NE(done.find("<g class=\"end shown\">"), std::string::npos) << done;
  EXPECT_EQ(done.find("class=\"frame shown\""), std::string::npos);
  EXPECT_NE(
      elementAround(later, "id=\"frame-40\"").find("<g class=\"frame shown\" id=\"frame-40\""),
      std::string::npos);

  // Each element has its own path, from its own first frame: none joins the two.
  const std::string iconPath = elementAround(later, "id=\"frame-1\"");
  const std::string bitPath = elementAround(later, "id=\"frame-54\"");
  EXPECT_NE(iconPath.find("<polyline class=\"path\" data-kind=\"Icon\" data-frames=\"22\" "
                          "points=\"40,300 40,290 "),
            std::string::npos)
      << iconPath;
  EXPECT_NE(bitPath.find("<polyline class=\"path\" data-kind=\"Bit Text\" data-frames=\"32\" "
                         "points=\"100,50 110,50 "),
            std::string::npos)
      << bitPath;
  EXPECT_EQ(iconPath.find("100,50"), std::string::npos);

  const ScreenMap map(attribute(later, later.find("<svg id=\"view\""), "viewBox"));
  EXPECT_GT(pixelsNear(browser_->screenshot(page, "#frame=11"), map.toScreen(bitStart), kBitColour),
            3);
  EXPECT_GT(pixelsNear(browser_->screenshot(page, "#frame=40"), map.toScreen(iconEnd), kIconColour),
            3);
}

class IconPreview : public SamplePreview {};

TEST_F(IconPreview, LabelsCarryFieldsFourAndFiveStackedAndTheMarkLeavesTheSquare) {
  const SampleCase c{"ICONS", {"1", "ICONS", "OUT", "10", "3"}, 22, {40, 60}, {240, 100}};
  FolderRun flow(c.answers);
  const std::filesystem::path page = previewOfAnimation(flow, c);
  const std::string dom = browser_->dumpDom(page, "#frame=3");
  // Frame 3 holds icons 2 and 3 (the cycle 1 and 2; 3 and 1; 2 and 3): the second label
  // stands a line under the first.
  const std::size_t at = dom.find("id=\"frame-3\"");
  ASSERT_NE(at, std::string::npos);
  const std::size_t second = dom.find(">BIRD 3</text>", at);
  const std::size_t first = dom.find(">BIRD 2</text>", at);
  ASSERT_LT(first, second);
  const double firstY = std::stod(attribute(dom, dom.rfind("<text", first), "y"));
  const double secondY = std::stod(attribute(dom, dom.rfind("<text", second), "y"));
  const double unit =
      std::stod(attribute(dom, dom.rfind("<rect", first), "width"));  // a line of text
  EXPECT_DOUBLE_EQ(secondY - firstY, unit);

  // The mark is drawn around the square and under it: the square keeps its colour up to its
  // sides, where a mark of its own size would cross it.
  const ScreenMap map(attribute(dom, dom.find("<svg id=\"view\""), "viewBox"));
  const Point middle = map.toScreen(frameOf(dom, 3).place);
  const double inside = unit / 2 * map.scale - 1;
  const PngImage image = browser_->screenshot(page, "#frame=3");
  for (const Point side :
       {Point{middle.x + inside, middle.y}, Point{middle.x - inside, middle.y},
        Point{middle.x, middle.y + inside}, Point{middle.x, middle.y - inside}}) {
    const Rgb shown = image.at(static_cast<int>(side.x), static_cast<int>(side.y));
    EXPECT_LE(std::abs(shown.r - kIconColour.r) + std::abs(shown.g - kIconColour.g) +
                  std::abs(shown.b - kIconColour.b),
              30)
        << side.x << "," << side.y;
  }
  EXPECT_GT(pixelsNear(image, middle, kMarkColour), 3);
}

class KeyboardPreview : public SamplePreview {};

// A page that holds the preview in a frame, sends it keys and writes what the preview shows
// after each: the position, the play button's text, its width and where the slider starts.
constexpr const char* kKeyWrapper = R"(<!DOCTYPE html>
<html><body><iframe id="preview" src="OUT.html#frame=5" width="800" height="500"></iframe>
<pre id="seen"></pre>
<script>
document.getElementById('preview').addEventListener('load', function () {
  var page = this.contentDocument;
  var seen = [];
  function key(name) {
    page.dispatchEvent(new KeyboardEvent('keydown', { key: name, bubbles: true, cancelable: true }));
  }
  function look() {
    var play = page.getElementById('play');
    seen.push(page.getElementById('position').textContent + '|' + play.textContent + '|' +
              play.getBoundingClientRect().width + '|' +
              page.getElementById('slider').getBoundingClientRect().left);
  }
  look();
  key('ArrowRight'); key('ArrowRight'); look();
  key('ArrowLeft'); look();
  key(' '); look();
  key(' '); look();
  document.getElementById('seen').textContent = seen.join(';');
});
</script></body></html>
)";

TEST_F(KeyboardPreview, SpacePlaysAndPausesArrowsStepAndTheControlsStayPut) {
  const SampleCase c{"BITTEXT", {"1", "BITTEXT", "OUT", "10"}, 38, {}, {}};
  FolderRun flow(c.answers);
  previewOfAnimation(flow, c);
  flow.folder.write("KEYS.html", kKeyWrapper);
  const std::string dom = browser_->dumpDom(flow.folder / "KEYS.html", "");
  const std::size_t at = dom.find("<pre id=\"seen\">");
  ASSERT_NE(at, std::string::npos) << dom;
  std::vector<std::string> seen;
  std::string rest = dom.substr(at + 15, dom.find("</pre>", at) - at - 15);
  for (std::size_t end; (end = rest.find(';')) != std::string::npos; rest.erase(0, end + 1))
    seen.push_back(rest.substr(0, end));
  seen.push_back(rest);
  ASSERT_EQ(seen.size(), 5u) << dom;
  const char* expected[] = {"frame 5 of 38|Play|", "frame 7 of 38|Play|", "frame 6 of 38|Play|",
                            "frame 6 of 38|Pause|", "frame 6 of 38|Play|"};
  const std::string controls = seen[0].substr(seen[0].find("Play|") + 5);
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(seen[k].rfind(expected[k], 0), 0u) << seen[k];
    // The play button keeps its width, so the slider does not move.
    EXPECT_EQ(seen[k].substr(std::string(expected[k]).size()), controls) << seen[k];
  }
}

}  // namespace
}  // namespace keldrim::testing
