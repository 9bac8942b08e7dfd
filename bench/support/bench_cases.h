#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "drawing/line_reader.h"
#include "platform/disk_file_system.h"
#include "platform/failure.h"
#include "platform/file_system.h"
#include "support/process.h"

namespace keldrim::bench {

// What a case is measured against: `cat` copying the input, `dd` writing as many bytes as the
// animation wrote, or a single animation of the same drawing (for a batch).
enum class Yardstick { kCatCopy, kDdWrite, kSingleAnimation };

// One measured animation: a drawing of about `fillerBytes` bytes of ordinary records that ends
// in `element`, animated once at `velocity`.
struct BenchCase {
  std::string name;
  Yardstick yardstick;
  std::uint64_t fillerBytes;
  std::vector<std::string> element;
  float velocity;
  float iconCount;  // 0 unless the element is a group of icons
  // The element stands this many times at the end, and the batch animates that many.
  int elements = 1;
  // A line of this many bytes in the copied part, before the filler.
  std::uint64_t longLineBytes = 0;
  // Only its peak memory is measured.
  bool memoryOnly = false;
};

inline constexpr const char* kInputName = "DRAWING.TFX";
inline constexpr const char* kOutputName = "ANIMATED.TFX";

inline constexpr std::uint64_t kBigDrawing = 200ull * 1000 * 1000;
// From x 0 to x 999998 at velocity 1: 999998 steps, so S = 1,000,000 frames.
inline constexpr const char* kFarX = "999998";

// A 200 MB drawing whose element moves a short way: the copy-through is the work.
inline BenchCase copyThroughCase(std::string kind, std::vector<std::string> element,
                                 float iconCount) {
  return {.name = "copy-through-" + kind,
          .yardstick = Yardstick::kCatCopy,
          .fillerBytes = kBigDrawing,
          .element = std::move(element),
          .velocity = 10,
          .iconCount = iconCount};
}

// A drawing of one line whose element moves 1,000,000 frames: the frames are the work.
inline BenchCase framesCase(std::string kind, std::vector<std::string> element, float iconCount) {
  return {.name = "frames-" + kind,
          .yardstick = Yardstick::kDdWrite,
          .fillerBytes = 0,
          .element = std::move(element),
          .velocity = 1,
          .iconCount = iconCount};
}

// A 200 MB drawing that ends in 10,000 Bit Text elements of 5 frames each, animated as a batch.
inline BenchCase batchCase() {
  return {.name = "batch-bit-text-10000",
          .yardstick = Yardstick::kSingleAnimation,
          .fillerBytes = kBigDrawing,
          .element = {"P", "BIT,100,50,a,b", "Q", "BIT,130,50,t,u"},
          .velocity = 10,
          .iconCount = 0,
          .elements = 10000};
}

// A drawing with a 300 MB line in its copied part: the line streams through.
inline BenchCase longLineCase() {
  BenchCase c = copyThroughCase("long-line",
                                {"STY,1,0,0", "BIT,100,50,a,2", "STY,1,0,1", "BIT,130,50,a,2"}, 0);
  c.fillerBytes = 1000;
  c.longLineBytes = 300ull * 1000 * 1000;
  c.memoryOnly = true;
  return c;
}

inline const std::vector<BenchCase>& benchCases() {
  const std::string far = kFarX;
  static const std::vector<BenchCase> cases = {
      copyThroughCase("bit-text",
                      {"STY,1,0,0", "BIT,100,50,\"Hello, world\",2", "STY,1,0,1",
                       "BIT,130,50,\"Hello, world\",2"},
                      0),
      copyThroughCase(
          "mondo-font",
          {"COL,3", "FNT,2,1", "MON,100,50,200,50,200,80,100,80,Title,1", "TXT,12,40,under",
           "TXT,12,44,over", "MON,130,50,230,50,230,80,130,80,Title,1"},
          0),
      copyThroughCase(
          "icon",
          {"ICO,100,50,bird1,0", "ICO,100,60,bird2,0", "ICO,100,70,bird3,0", "ICO,130,50,bird1,0"},
          3),
      // x and y both move: y by half as much as x, so x sets the step count.
      framesCase("bit-text",
                 {"STY,1,0,0", "BIT,0,50,Hello,2", "STY,1,0,1", "BIT," + far + ",500049,Hello,2"},
                 0),
      framesCase("icon", {"ICO,0,50,bird1,0", "ICO,0,60,bird2,0", "ICO," + far + ",500049,bird1,0"},
                 2),
      longLineCase(),
      batchCase(),
  };
  return cases;
}

inline const BenchCase* findCase(std::string_view name) {
  for (const BenchCase& c : benchCases())
    if (c.name == name) return &c;
  return nullptr;
}

// Ordinary records of a drawing, of the kinds a drawing program writes, made from a fixed
// sequence of numbers so that every run measures the same bytes.
class FillerLines {
 public:
  // The next line, without its line end.
  std::string_view next() {
    unsigned a = draw() % 640, b = draw() % 480, c = draw() % 640, d = draw() % 480;
    int length = 0;
    switch (draw() % 5) {
      case 0:
        length = std::snprintf(line_, sizeof line_, "LIN,%u,%u,%u,%u", a, b, c, d);
        break;
      case 1:
        length = std::snprintf(line_, sizeof line_, "BOX,%u,%u,%u,%u,%u", a, b, c, d, a % 16);
        break;
      case 2:
        length = std::snprintf(line_, sizeof line_, "CIR,%u,%u,%u", a, b, d % 100);
        break;
      case 3:
        length = std::snprintf(line_, sizeof line_, "STY,%u,%u,%u", a % 16, b % 4, c % 2);
        break;
      default:
        length = std::snprintf(line_, sizeof line_, "TXT,%u,%u,\"label %u, part %u\"", a, b, c, d);
    }
    return {line_, static_cast<std::size_t>(length)};
  }

 private:
  unsigned draw() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<unsigned>(state_ >> 33);
  }
  std::uint64_t state_ = 1;
  char line_[96];
};

// Writes the case's drawing into `folder` unless it is there already; written under a scratch
// name first, so that an interrupted run never leaves a short drawing behind.
inline void writeDrawing(const BenchCase& c, const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  std::filesystem::path path = folder / kInputName;
  if (std::filesystem::exists(path)) return;
  std::filesystem::path partial = folder / "drawing.partial";
  std::FILE* out = std::fopen(partial.c_str(), "wb");
  if (out == nullptr) throw std::system_error(errno, std::generic_category(), partial.string());
  std::vector<char> buffer(1 << 20);
  std::setvbuf(out, buffer.data(), _IOFBF, buffer.size());
  auto put = [out](std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), out);
    std::fwrite("\r\n", 1, 2, out);
  };
  put("DRW,KELDRIM benchmark drawing");
  if (c.longLineBytes > 0) {
    const std::string piece(1 << 20, 'L');
    for (std::uint64_t left = c.longLineBytes; left > 0;) {
      const std::size_t bytes =
          static_cast<std::size_t>(std::min<std::uint64_t>(left, piece.size()));
      std::fwrite(piece.data(), 1, bytes, out);
      left -= bytes;
    }
    std::fwrite("\r\n", 1, 2, out);
  }
  FillerLines filler;
  for (std::uint64_t written = 0; written < c.fillerBytes;) {
    std::string_view line = filler.next();
    put(line);
    written += line.size() + 2;
  }
  for (int k = 0; k < c.elements; ++k)
    for (const std::string& line : c.element) put(line);
  if (std::fclose(out) != 0) throw std::system_error(errno, std::generic_category(), "fclose");
  std::filesystem::rename(partial, path);
}

// The real program's command line for the case: its command-line form on the case's drawing,
// writing kOutputName. `single` animates the last element alone, where the case has a batch.
inline std::vector<std::string> commandLine(const BenchCase& c, const std::filesystem::path& folder,
                                            bool single = false) {
  std::vector<std::string> argv{KELDRIM_BINARY, "--quiet", "--velocity",
                                std::to_string(c.velocity)};
  if (c.elements > 1 && !single) argv.insert(argv.end(), {"--count", std::to_string(c.elements)});
  if (c.iconCount > 0) argv.insert(argv.end(), {"--icons", std::to_string(c.iconCount)});
  argv.push_back((folder / kInputName).string());
  argv.push_back((folder / kOutputName).string());
  return argv;
}

// The work: the real program started as a process, through its command-line form: the
// detection, the element's animator (or the batch of all the case's elements), the output
// put in place.
inline void runWork(const BenchCase& c, const std::filesystem::path& folder, bool single = false) {
  const ChildRun run = runChild(commandLine(c, folder, single));
  if (run.exitStatus != 0)
    fail("the command-line run of " + c.name + " ended with " + std::to_string(run.exitStatus));
}

// The least that any copy of a drawing can cost which has to find each of its line ends, as the
// copy of a drawing ending in a Mondo Font element does (its style lines go out ahead of the
// lines before them): the scan for the logical end, then one read through the line reader that
// finds every line and does nothing else with it, the blocks written out as they stand.
inline void runLineEndsFloor(const std::filesystem::path& folder) {
  DiskFileSystem files(folder);
  InputFile input = files.openForReading(kInputName);
  const std::uint64_t end = findLogicalEnd(input);
  OutputFile output = files.openForWriting(kOutputName);
  LineReader reader(input, 0, end);
  std::uint64_t written = 0;
  for (;;) {
    while (reader.nextInBuffer()) {
    }
    reader.copy(written, reader.offset(), output);
    written = reader.offset();
    reader.keepFrom(written);
    if (!reader.nextAcrossBlocks()) break;
  }
  reader.copy(written, reader.offset(), output);
  output.close();
}

}  // namespace keldrim::bench
