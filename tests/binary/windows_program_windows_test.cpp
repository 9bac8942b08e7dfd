// keldrim.exe takes its arguments in UTF-16 and hands them to the program in UTF-8; a name
// typed into the response file in UTF-8 reaches the same file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/temp_folder.h"

namespace keldrim::testing {
namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "<missing>";
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const fs::path kCafe = fs::path(u8"Caf\u00E9.TFX");
const fs::path kOutput = fs::path(u8"Sortie \u00E9t\u00E9.TFX");

std::string example(const char* name) {
  return bytesOf(fs::path(KELDRIM_EXAMPLES_DIR) / name);
}

std::string guideExample() {
  return bytesOf(fs::path(KELDRIM_CASES_DIR) / "bit_text_guide_example" / "expected.TFX");
}

TEST(WindowsProgram, AUtf8NameOnTheCommandLineReachesItsFile) {
  TempFolder folder;
  std::ofstream(folder.path() / kCafe, std::ios::binary) << example("BITTEXT.TFX");
  const ProgramRun run =
      runProgram(KELDRIM_BINARY, {"--velocity", "120", "Caf\xC3\xA9", "Sortie \xC3\xA9t\xC3\xA9"},
                 folder.path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Bit Text: 5 frames\n");
  EXPECT_EQ(bytesOf(folder.path() / kOutput), guideExample());
}

TEST(WindowsProgram, AUtf8NameInTheResponseFileReachesItsFile) {
  TempFolder folder;
  std::ofstream(folder.path() / kCafe, std::ios::binary) << example("BITTEXT.TFX");
  folder.write("keldrim.cfg", "1\r\nCaf\xC3\xA9\r\nSortie \xC3\xA9t\xC3\xA9\r\n120\r\n");
  const ProgramRun run = runProgram(KELDRIM_BINARY, {}, folder.path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Your Animated drawing has been saved as Sortie \xC3\xA9t\xC3\xA9.TFX"),
            std::string::npos)
      << run.out;
  // Standard output is a pipe: no colour and no clearing reaches it.
  EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
  EXPECT_EQ(bytesOf(folder.path() / kOutput), guideExample());
}

}  // namespace
}  // namespace keldrim::testing
