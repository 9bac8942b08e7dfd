/*
 * Runs the preview on drawings in temporary folders and checks the page written, both output
 * streams, the exit status and the names left in the folder. The first tests cover naming,
 * refusals, faults and interrupts, where the page must appear whole or not at all. The later ones
 * cover what the page shows, above all how large drawings are thinned out to keep the page within
 * its bounds. FrameCount runs the animator first and previews its result, so that the page's count
 * of frames is held against the counts the animator prints.
 */
#include "preview/preview.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "app/script_run.h"
#include "platform/disk_file_system.h"
#include "platform/system_error_text.h"
#include "preview/preview_page.h"
#include "preview/preview_run.h"
#include "support/captured_stream.h"
#include "support/failure_cause.h"
#include "support/faulty_file_system.h"
#include "support/played_signal.h"
#include "support/temp_folder.h"

namespace keldrim::testing {
namespace {

TEST(Preview, WritesThePageUnderTheDrawingsResolvedNameAndPrintsIt) {
  Preview preview;
  // A Bit Text frame is two records at one place, one after P and one after Q. Here two such
  // frames, at 1,2 and 3,4, are followed by a lone closing record at 3,4, which adds no third
  // frame.
  preview.folder.write("draw.tfx", crlf({"P", "BIT,1,2,a,b", "Q", "BIT,1,2,a,b", "P", "BIT,3,4,a,b",
                                         "Q", "BIT,3,4,a,b", "P", "BIT,3,4,a,b"}));
  // The drawing is asked for as DRAW.TFX but stored as draw.tfx. The page name, the printed line
  // and the title all follow the stored spelling.
  EXPECT_EQ(preview.run("DRAW.TFX"), 0);
  EXPECT_EQ(preview.out.text(), "draw.html\n");
  EXPECT_EQ(preview.err.text(), "");
  EXPECT_EQ(preview.folder.names(), (std::vector<std::string>{"draw.html", "draw.tfx"}));
  const std::string page = preview.folder.read("draw.html");
  EXPECT_NE(page.find("<title>Preview of draw.tfx</title>"), std::string::npos);
  EXPECT_NE(page.find("frame 1 of 2"), std::string::npos);
}

TEST(Preview, WritesTheNamedPageReplacingAnOldOne) {
  Preview preview;
  preview.folder.write("DRAW.TFX", crlf({"BIT,1,2,a,b"}));
  preview.folder.write("old.html", "old");
  EXPECT_EQ(preview.run("DRAW.TFX", "old.html"), 0);
  EXPECT_EQ(preview.out.text(), "old.html\n");
  EXPECT_EQ(preview.folder.names(), (std::vector<std::string>{"DRAW.TFX", "old.html"}));
  // rfind with position 0 can match only at the start, so this asks whether the page begins with
  // the doctype and nothing of the old page stands before it.
  EXPECT_EQ(preview.folder.read("old.html").rfind("<!DOCTYPE html>", 0), 0u);
}

struct RefusalCase {
  const char* what;
  const char* page;  // nullptr for the default
  const char* err;
  friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.what; }
};

class PreviewRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(PreviewRefusal, ExitsWithOneLineOfCauseAndLeavesTheFolderAsItWas) {
  Preview preview;
  const std::string drawing = crlf({"BIT,1,2,a,b"});
  preview.folder.write("DRAW.TFX", drawing);
  const RefusalCase& c = GetParam();
  // The case's description doubles as the switch for the drawing name. The std::string makes ==
  // compare the characters; two const char pointers would be compared by address.
  const char* name = std::string(c.what) == "missing drawing" ? "NONE.TFX" : "DRAW.TFX";
  // A null page has to become an empty optional here, since a std::string must not be made from a
  // null pointer.
  EXPECT_EQ(preview.run(name, c.page ? std::optional<std::string>(c.page) : std::nullopt), 1);
  EXPECT_EQ(preview.err.text(), c.err);
  EXPECT_EQ(preview.out.text(), "");
  // Comparing the whole list of names also catches a half-written or temporary file that a refused
  // run might leave behind.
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
  // The faults follow the order of the calls: a file is created apart from the page, written,
  // closed, and only then put in place. A failed write or close therefore cannot have touched the
  // old page. Both give the same message, since a close may be the first to report that data did
  // not reach the disk.
  const Fault faults[] = {
      {FileCall::createPrivateFile, EACCES, "cannot open show.html for writing: "},
      {FileCall::write, ENOSPC, "cannot write show.html: "},
      {FileCall::close, EIO, "cannot write show.html: "},
      {FileCall::putInPlace, EIO, "cannot replace show.html: "},
  };
  for (const Fault& fault : faults) {
    // Both states are needed: with an old page its bytes must survive, and without one no new name
    // may appear in the folder.
    for (const bool oldPage : {true, false}) {
      SCOPED_TRACE(fault.cause + (oldPage ? " over an old page" : " with no old page"));
      Preview preview;
      preview.folder.write("DRAW.TFX", crlf({"BIT,1,2,a,b", "BIT,3,4,a,b"}));
      if (oldPage) preview.folder.write("show.html", "old");
      // The faulty file system stands over the one of this folder, so the calls that are not made
      // to fail still reach the disk. The 1 picks the first call of the given kind.
      FaultyFileSystem faulty(preview.files);
      faulty.failAt(fault.call, 1, fault.error);
      EXPECT_EQ(runPreview(faulty, PreviewRequest{"DRAW.TFX", "show.html"}, preview.out.file(),
                           preview.err.file()),
                1);
      // The tail of the message comes from systemErrorText because the system's wording for an
      // error number differs between platforms.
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
  // The signal is played before the run starts, so the preview finds it already noticed and has to
  // stop before a page is put in place.
  playSignal(SIGINT);
  const int status = preview.run("DRAW.TFX");
  // The played signal is ended before the checks, so that it does not carry over into later tests
  // whatever the checks find.
  endPlayedSignals();
  // A status of 128 plus the signal number is the shell's convention for a program ended by a
  // signal; with SIGINT as 2 it is 130.
  EXPECT_EQ(status, 128 + SIGINT);
  EXPECT_EQ(preview.out.text(), "");
  EXPECT_EQ(preview.err.text(), "");
  EXPECT_EQ(preview.folder.names(), std::vector<std::string>{"DRAW.TFX"});
}

TEST(Preview, ADrawingWithoutElementsStillGetsAPageThatSaysSo) {
  Preview preview;
  // The LIN record is drawn as background, while TFX and STY are the two lines counted as not
  // drawn. With no element there is nothing to step through, hence frame 0 of 0.
  preview.folder.write("DRAW.TFX", crlf({"TFX,640,480", "LIN,0,0,10,10", "STY,1"}));
  EXPECT_EQ(preview.run("DRAW.TFX"), 0);
  const std::string page = preview.folder.read("DRAW.html");
  EXPECT_NE(page.find("id=\"no-elements\""), std::string::npos);
  EXPECT_NE(page.find("frame 0 of 0"), std::string::npos);
  EXPECT_NE(page.find("DRAW.TFX: 0 frames of 0 elements; 2 lines not drawn"), std::string::npos);
  EXPECT_EQ(occurrences(page, "<line "), 1u);
  EXPECT_EQ(occurrences(page, "class=\"frame\""), 0u);
}

TEST(Preview, AStillDrawingShowsItsElementsWhereTheyStand) {
  Preview preview;
  // The two BIT records stand at different places, so they do not pair up as a frame. Each is an
  // end placement of its own, which gives the two groups of class end.
  preview.folder.write("DRAW.TFX",
                       crlf({"TFX,640,480", "P", "BIT,40,200,K,b", "Q", "BIT,400,260,K,b"}));
  EXPECT_EQ(preview.run("DRAW.TFX"), 0);
  const std::string page = preview.folder.read("DRAW.html");
  EXPECT_NE(page.find("frame 0 of 0"), std::string::npos);
  EXPECT_NE(page.find("<p id=\"no-frames\">The drawing holds no frame of an animation: its "
                      "elements are shown where they stand.</p>"),
            std::string::npos);
  EXPECT_EQ(occurrences(page, "<g class=\"end\">"), 2u);
}

// A drawing of `count` Bit Text frames (two records each), moving one unit a frame.
std::string bitFrames(int count) {
  std::string bytes;
  for (int k = 0; k < count; ++k) {
    // The same record is written after P and after Q, because two records at one place make a
    // frame. For k = 3 both are BIT,3,7,T,b, and the x tells later which frame of the drawing was
    // kept.
    const std::string record = "BIT," + std::to_string(k) + ",7,T,b\r\n";
    bytes += "P\r\n" + record + "Q\r\n" + record;
  }
  return bytes;
}

TEST(Preview, ManyFramesAndLinesAreSampledEvenlyAndThePageSaysSo) {
  Preview preview;
  std::string bytes;
  // Each line carries its own index as x1, so the lines found on the page show which ones were
  // kept.
  for (int k = 0; k < 12000; ++k) bytes += "LIN," + std::to_string(k) + ",0,0,1\r\n";
  bytes += bitFrames(25000);
  preview.folder.write("DRAW.TFX", bytes);
  EXPECT_EQ(preview.run("DRAW.TFX"), 0);
  const std::string page = preview.folder.read("DRAW.html");
  // Every 4th frame (8,000 at most) and every 4th line (5,000 at most), from the first.
  EXPECT_EQ(occurrences(page, "class=\"frame\""), 6250u);
  EXPECT_EQ(occurrences(page, "<line "), 3000u);
  EXPECT_NE(page.find("frame 1 of 6250"), std::string::npos);
  EXPECT_NE(page.find("The drawing has 25000 frames; this page shows 6250 of them, every 4th "
                      "from the first."),
            std::string::npos);
  EXPECT_NE(page.find("The background has 12000 lines; this page shows 3000 of them, every 4th "
                      "from the first."),
            std::string::npos);
  EXPECT_NE(page.find("id=\"frame-1\" data-x=\"0\""), std::string::npos);
  EXPECT_NE(page.find("id=\"frame-2\" data-x=\"4\""), std::string::npos);
  // Frame k of the page is frame (k - 1) * 4 of the drawing, counted from 0, so the last one is
  // 6249 * 4 = 24996.
  EXPECT_NE(page.find("id=\"frame-6250\" data-x=\"24996\""), std::string::npos);
  EXPECT_NE(page.find("<line x1=\"0\" y1=\"0\""), std::string::npos);
  EXPECT_NE(page.find("<line x1=\"4\" y1=\"0\""), std::string::npos);
  EXPECT_NE(page.find("<line x1=\"11996\" y1=\"0\""), std::string::npos);
  // The last line of all, 11999, is not on the stride either: the sample keeps the first item and
  // does not force the last one in.
  EXPECT_EQ(page.find("<line x1=\"11997\" y1=\"0\""), std::string::npos);
}

TEST(Preview, ALongLineIsReadByItsHeadAndItsTextShownCut) {
  Preview preview;
  // The text is 307,200 bytes long, well past the 65,536 that are read of a line, so the closing
  // ,b is never reached and the text is shown with an ellipsis.
  const std::string text(300 * 1024, 'w');
  preview.folder.write("DRAW.TFX", crlf({"BIT,1,2," + text + ",b", "BIT,5,5,after,b",
                                         "BIT,6,6,cut\x1a", "BIT,7,7,never,b"}));
  EXPECT_EQ(preview.run("DRAW.TFX"), 0);
  const std::string page = preview.folder.read("DRAW.html");
  EXPECT_NE(page.find(">" + std::string(kMostShownTextBytes, 'w') + "\u2026</text>"),
            std::string::npos);
  // One w more than the limit must be found nowhere, which also rules out the long text turning up
  // in a note or an attribute.
  EXPECT_EQ(page.find(std::string(kMostShownTextBytes + 1, 'w')), std::string::npos);
  EXPECT_NE(page.find(">after</text>"), std::string::npos);
  EXPECT_NE(page.find(">cut</text>"), std::string::npos);
  // The byte \x1a ends the drawing, as DOS programs mark the end of a text file. The record it
  // stands in still counts, the one after it does not, which leaves three elements.
  EXPECT_EQ(page.find("never"), std::string::npos);
  EXPECT_NE(page.find("id=\"cut-lines\">1 line is longer than 65536 bytes"), std::string::npos);
  EXPECT_NE(page.find("DRAW.TFX: 0 frames of 3 elements"), std::string::npos);
}

// A drawing's lines written a block at a time: `lines` calls put(line) for each.
template <class Lines>
void writeLines(const std::filesystem::path& path, Lines lines) {
  // Binary mode keeps the \r\n as written; in text mode Windows would turn each \n into \r\n once
  // more.
  std::ofstream out(path, std::ios::binary);
  std::string block;
  lines([&](const std::string& line) {
    block += line;
    block += "\r\n";
    // Lines are gathered to about a megabyte before they are written, so millions of lines need
    // neither a write each nor the whole drawing in memory.
    if (block.size() > (1 << 20)) {
      out << block;
      block.clear();
    }
  });
  // The last block is mostly short of that size and would be lost without this write.
  out << block;
}

// Records drawn on the page: every line record draws a line, every element record a text.
std::size_t drawnRecords(const std::string& page) {
  // The blank after each tag name keeps longer names that begin alike out of the count.
  return occurrences(page, "<line ") + occurrences(page, "<text ");
}

struct BoundCase {
  const char* what;
  // A plain function pointer takes only lambdas without captures, so each case builds the strings
  // it needs inside its own body.
  void (*write)(const std::filesystem::path& path);
  const char* note;  // a note the page gives
  friend void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.what; }
};

class PageBound : public ::testing::TestWithParam<BoundCase> {};

TEST_P(PageBound, HoldsAtMostEightMegabytesAndTwentyThousandRecords) {
  const BoundCase& c = GetParam();
  Preview preview;
  c.write(preview.folder / "DRAW.TFX");
  ASSERT_EQ(preview.run("DRAW.TFX"), 0) << preview.err.text();
  const std::string page = preview.folder.read("DRAW.html");
  EXPECT_LE(page.size(), 8u * 1000 * 1000) << drawnRecords(page) << " records";
  EXPECT_LE(drawnRecords(page), 20000u);
  // The lower bound keeps the test honest: a page that dropped nearly all records would pass both
  // upper bounds.
  EXPECT_GT(drawnRecords(page), 2000u);
  EXPECT_NE(page.find(c.note), std::string::npos) << page.substr(page.find("<div id=\"notes\">"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PageBound,
    ::testing::Values(
        BoundCase{"3,000,000 lines after one Bit Text record",
                  [](const std::filesystem::path& path) {
                    // The lines come after an element, so they belong to its end placement and not
                    // to the background. 3,000,001 records at a stride of 512 leave 5,860 drawn,
                    // and 3,000,001 - 5,860 = 2,994,141 left out.
                    writeLines(path, [](auto put) {
                      put("BIT,1,2,a,b");
                      for (int k = 0; k < 3000000; ++k) put("LIN,1,2,3," + std::to_string(k % 97));
                    });
                  },
                  // 3,000,001 records at one end placement, every 512th of them drawn (5,860).
                  "<p id=\"parts-sampled\">2994141 records of the frames and end placements "
                  "shown are left out"},
        BoundCase{"1,000,000 identical records",
                  [](const std::filesystem::path& path) {
                    // Identical icon records are read as a group of one: each is a frame except
                    // the last, the end record, hence 999,999 frames. A stride of 64 would leave
                    // 15,625, over 8,000, so it is 128, which leaves 7,813.
                    writeLines(path, [](auto put) {
                      for (int k = 0; k < 1000000; ++k) put("ICO,10,20,a,1");
                    });
                  },
                  "The drawing has 999999 frames; this page shows 7813 of them, every 128th"},
        // Every share full, of records as long as the page makes them: long numbers, texts of
        // markup characters cut at their most.
        BoundCase{"every share full of the longest records",
                  [](const std::filesystem::path& path) {
                    // Each & becomes the five bytes of &amp;, so such a text grows fivefold on the
                    // page.
                    const std::string text(120, '&');
                    const std::string number = "-1.17549435E-38";
                    const std::string line =
                        "LIN," + number + "," + number + "," + number + "," + number;
                    writeLines(path, [&](auto put) {
                      // These lines stand before the first element and so are background. A stride
                      // of 16 would leave 6,250, over the 5,000, so every 32nd is kept, which
                      // makes 3,125.
                      for (int k = 0; k < 100000; ++k) put(line);
                      // An icon group of two, 20,000 frames of two records.
                      for (int k = 0; k < 20000; ++k) {
                        // substr(2) drops the leading -1, so that k takes its place: k = 5 gives
                        // -5.17549435E-38. Each frame thus has a place of its own and its number
                        // stays long.
                        const std::string at =
                            "ICO,-" + std::to_string(k) + number.substr(2) + "," + number + ",";
                        put(at + text + "," + text);
                        put(at + text + "x," + text);
                      }
                      // 4,000 Bit Text records on their own, two lines at each end placement.
                      for (int k = 0; k < 4000; ++k) {
                        // The x changes with k, so no two of these records share a place and none
                        // of them pair up as a frame.
                        put("BIT,-" + std::to_string(k) + number.substr(2) + "," + number + "," +
                            text + ",b");
                        put(line);
                        put(line);
                      }
                    });
                  },
                  "The background has 100000 lines; this page shows 3125 of them, every 32nd"}));

// The page's count of frames for each element, against what the command line prints for the
// same animation.
struct CountCase {
  const char* what;
  std::string drawing;  // a sample's name, or the drawing's lines
  AnimationRequest animation;
  friend void PrintTo(const CountCase& c, std::ostream* os) { *os << c.what; }
};

// Binary mode keeps the sample's line ends. A sample that cannot be opened gives an empty string,
// not an error here.
std::string sample(const char* name) {
  std::ifstream in(std::filesystem::path(KELDRIM_EXAMPLES_DIR) / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

AnimationRequest request(float velocity, float icons = 0, float count = 1) {
  // The drawing names are fixed, so the test that uses this request must store its drawing as
  // DRAW.TFX and find the result in OUT.TFX.
  return {JobSettings{count, "DRAW.TFX", "OUT.TFX", velocity, icons}, false};
}

class FrameCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(FrameCount, IsWhatTheCommandLinePrintsForEachElement) {
  const CountCase& c = GetParam();
  Preview preview;
  preview.folder.write("DRAW.TFX", c.drawing);
  ASSERT_EQ(runAnimation(c.animation, preview.files, preview.out.file(), preview.err.file()), 0)
      << preview.err.text();
  // "Bit Text: 38 frames\n" a line for each element, and their sum.
  std::string printed = preview.out.text();
  std::uint64_t total = 0;
  // Each count follows a colon and a blank, and stoull stops at the first character that is no
  // digit: "Bit Text: 38 frames" adds 38.
  for (std::size_t at = printed.find(": "); at != std::string::npos;
       at = printed.find(": ", at + 1))
    total += std::stoull(printed.substr(at + 2));
  // The page gives the same lines as one sentence. Line ends between elements become "; " and the
  // last one a full stop, so "A: 2 frames\nB: 3 frames\n" becomes "A: 2 frames; B: 3 frames."
  for (std::size_t at = printed.find('\n'); at != std::string::npos; at = printed.find('\n', at))
    printed.replace(at, 1, at + 1 == printed.size() ? "." : "; ");
  // This calls writePreview and not run, so the page's name comes back as the result.
  ASSERT_EQ(writePreview(preview.files, PreviewRequest{"OUT.TFX", std::nullopt}), "OUT.html");
  const std::string page = preview.folder.read("OUT.html");
  EXPECT_NE(page.find("<p id=\"elements-named\">" + printed + "</p>"), std::string::npos)
      << printed;
  // The < ends the number: without it a total of 3 would also be found in "frame 1 of 38".
  EXPECT_NE(page.find("frame 1 of " + std::to_string(total) + "<"), std::string::npos) << total;
  EXPECT_EQ(occurrences(page, "class=\"frame\""), total);
}

// The arguments of request are velocity, icons and count, so request(10, 2, 2) is a batch of two
// elements with an icon group of two. The plain cases leave icons at 0 and count at 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameCount,
    ::testing::Values(
        CountCase{"the Bit Text sample", sample("BITTEXT.TFX"), request(10)},
        CountCase{"the Mondo Font sample (six-line shape)", sample("MONDO.TFX"), request(10)},
        CountCase{"a Mondo Font element of the four-line shape",
                  crlf({"TFX", "COL,1", "FNT,2", "MON,20,40,120,40,120,60,20,60,K,1",
                        "MON,0,0,0,0,0,0,0,0,x,1", "TXT,x", "MON,60,40,160,40,160,60,60,60,K,1"}),
                  request(10)},
        CountCase{"the Icon sample, a group of three", sample("ICONS.TFX"), request(10, 3)},
        CountCase{"an icon group of one",
                  crlf({"LIN,0,0,9,9", "ICO,40,60,BIRD,1", "ICO,240,100,BIRD,2"}), request(10, 1)},
        CountCase{"an icon group of one whose frames all stand at the end placement",
                  crlf({"LIN,0,0,9,9", "ICO,40,60,BIRD,1", "ICO,60,60,BIRD,2"}), request(10, 1)},
        CountCase{"the batch sample: an icon group, then a Bit Text", sample("BATCH.TFX"),
                  request(10, 2, 2)},
        CountCase{"a batch with two Bit Text elements in a row",
                  crlf({"TFX", "P", "BIT,10,10,one,b", "Q", "BIT,50,10,one,b", "R",
                        "BIT,10,90,two,b", "S", "BIT,10,20,two,b"}),
                  request(10, 0, 2)}));

TEST(Preview, ThePageNameComesFromTheResolvedDrawingName) {
  TempFolder folder;
  DiskFileSystem files(folder.path());
  std::filesystem::create_directory(folder / "Pics");
  folder.write("Pics/Title.Tfx", "");
  // Only the file's own name takes the stored spelling: the folder stays pics as typed, though it
  // is stored as Pics. A drawing that does not exist keeps its typed name, and an extension other
  // than .tfx, such as .bak, is kept with .html added.
  EXPECT_EQ(defaultPageName(files, "pics/TITLE.TFX"), "pics/Title.html");
  EXPECT_EQ(defaultPageName(files, "NEW.TFX"), "NEW.html");
  EXPECT_EQ(defaultPageName(files, "odd.tfx.bak"), "odd.tfx.bak.html");
}

}  // namespace
}  // namespace keldrim::testing
