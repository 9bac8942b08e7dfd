// What a Windows system does with names and files, through the program's own file system, its
// command line run in-process and its preview.
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/disk_file_system.h"
#include "platform/interrupt.h"
#include "platform/output_replacement.h"
#include "platform/terminal_console.h"
#include "preview/preview_run.h"
#include "support/command_line_run.h"
#include "support/failure_cause.h"
#include "support/faulty_file_system.h"
#include "support/played_signal.h"
#include "support/scratch_stream.h"
#include "support/temp_folder.h"
#include "support/whole_run.h"

namespace keldrim::testing {
namespace {

namespace fs = std::filesystem;

void writeBytes(const fs::path& path, const std::string& bytes) {
  // Binary mode keeps Windows from turning each \n into \r\n. The unnamed stream is destroyed at
  // the end of the statement, which flushes and closes the file before the caller goes on.
  std::ofstream(path, std::ios::binary) << bytes;
}

// Names of the folder's entries in UTF-8, sorted, as the file system gives them.
std::vector<std::string> utf8Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    // Taken as UTF-8 and copied byte by byte into a plain string, so the result does not depend on
    // the system's code page.
    const std::u8string name = entry.path().filename().u8string();
    names.emplace_back(name.begin(), name.end());
  }
  std::sort(names.begin(), names.end());
  return names;
}

const std::string kDrawing = crlf({"HEAD", "P", "BIT,100,50,a,b", "Q", "BIT,130,50,t,u"});
const std::string kCafe = "Caf\xC3\xA9";

// Café.TFX in the folder, named in UTF-16 as Windows holds it.
fs::path cafePath(const TempFolder& folder) {
  // The u8 literal tells the path its encoding; a plain char literal would be read in the system's
  // narrow encoding.
  return folder.path() / fs::path(u8"Caf\u00E9.TFX");
}

TEST(WindowsNames, AUtf8NameIsReadAndWrittenUnderItsOwnName) {
  TempFolder folder;
  writeBytes(cafePath(folder), kDrawing);
  // The drawings are named without an extension, and the files found afterwards end in .TFX.
  const ProgramRun run = runCommandLine(folder.path(), {"--velocity", "10", kCafe, kCafe + "2"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(utf8Names(folder.path()), (std::vector<std::string>{kCafe + ".TFX", kCafe + "2.TFX"}));
}

TEST(WindowsNames, AUtf8NameFromTheResponseFileIsRead) {
  FolderRun run;
  writeBytes(cafePath(run.folder), kDrawing);
  // The answers stand one to a line, the input drawing's name second and the output's third.
  run.folder.write("keldrim.cfg", "1\r\n" + kCafe + "\r\nSortie\r\n10\r\n");
  EXPECT_EQ(run.run(), 0) << run.console.errors();
  EXPECT_EQ(utf8Names(run.folder.path()),
            (std::vector<std::string>{kCafe + ".TFX", "Sortie.TFX", "keldrim.cfg"}));
}

TEST(WindowsNames, ANameThatIsNotUtf8IsRefusedWithItsCause) {
  FolderRun run;
  run.folder.write("DRAW.TFX", kDrawing);
  // E9 is é in an old single-byte code page. In UTF-8 it opens a three-byte character, and the
  // line end that follows cannot continue one.
  run.folder.write("keldrim.cfg", "1\r\nCaf\xE9\r\nSortie\r\n10\r\n");
  EXPECT_EQ(run.run(), 1);
  EXPECT_EQ(run.console.errors(),
            "keldrim: cannot open Caf\xE9.TFX: the name is not valid UTF-8\n");
  // No Sortie.TFX was made, and keldrim.cfg is gone after this failed run, while the successful
  // run above leaves it in place.
  EXPECT_EQ(run.folder.names(), std::vector<std::string>{"DRAW.TFX"});
}

// One command line and the whole cause expected for it; the test puts the program's prefix and the
// line end around the cause.
struct DeviceCase {
  const char* name;
  std::vector<std::string> arguments;
  std::string cause;
};

class DeviceNameRefused : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(DeviceNameRefused, AsAnInputOrAnOutputExits1AndWritesNothing) {
  TempFolder folder;
  folder.write("DRAW.TFX", kDrawing);
  const ProgramRun run = runCommandLine(folder.path(), GetParam().arguments);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "keldrim: " + GetParam().cause + "\n");
  EXPECT_EQ(folder.names(), std::vector<std::string>{"DRAW.TFX"});
  // The input's bytes are compared as well, since a run could harm the drawing without changing
  // the list of names.
  EXPECT_EQ(folder.read("DRAW.TFX"), kDrawing);
}

// An extension does not free a device name, so CON.TFX is refused like CON, and letter case makes
// no difference. A folder part counts too, as with aux. In "Com3 .x..TFX" the part before the
// first dot is "Com3 ", and its trailing blank is disregarded. The last case takes the batch route
// through --count.
INSTANTIATE_TEST_SUITE_P(
    Names, DeviceNameRefused,
    ::testing::Values(
        DeviceCase{"Input",
                   {"--velocity", "10", "CON", "OUT"},
                   "cannot open CON.TFX: CON.TFX is a name that Windows keeps for a device"},
        DeviceCase{"InputInAFolderPart",
                   {"--velocity", "10", "aux/DRAW", "OUT"},
                   "cannot open aux/DRAW.TFX: aux is a name that Windows keeps for a device"},
        DeviceCase{"Output",
                   {"--velocity", "10", "DRAW", "nul"},
                   "cannot open nul.TFX for writing: nul.TFX is a name that Windows keeps for a "
                   "device"},
        DeviceCase{"OutputWithBlanksAndDots",
                   {"--velocity", "10", "DRAW", "Com3 .x."},
                   "cannot open Com3 .x..TFX for writing: Com3 .x..TFX is a name that Windows "
                   "keeps for a device"},
        DeviceCase{"BatchOutput",
                   {"--count", "1", "--velocity", "10", "DRAW", "LPT1"},
                   "cannot open LPT1.TFX for writing: LPT1.TFX is a name that Windows keeps for "
                   "a device"}),
    [](const auto& test) { return test.param.name; });

TEST(DeviceNameRefused, AsAPageExits1AndWritesNothing) {
  Preview preview;
  preview.folder.write("DRAW.TFX", kDrawing);
  // The page is written by the preview and not by the command line, so this checks that its output
  // name meets the same refusal.
  EXPECT_EQ(preview.run("DRAW.TFX", "conout$.html"), 1);
  EXPECT_EQ(preview.err.text(),
            "keldrim: cannot open conout$.html for writing: conout$.html is a name that Windows "
            "keeps for a device\n");
  EXPECT_EQ(preview.folder.names(), std::vector<std::string>{"DRAW.TFX"});
}

TEST(WindowsFiles, APathBeyondTheOldLimitIsWrittenAndRead) {
  TempFolder folder;
  fs::path deep = folder.path();
  // Six folder names of 50 characters, each with a separator, add 306 to the base path. That
  // passes the classic Windows limit of 260 for a whole path, while each single name stays well
  // within what a file system allows.
  for (int i = 0; i < 6; ++i) deep /= std::string(50, static_cast<char>('a' + i));
  ASSERT_GT(deep.native().size(), 300u);
  fs::create_directories(deep);
  DiskFileSystem files(deep);
  OutputFile out = files.openForWriting("OUT.TFX");
  out.writeLine("BIT,1,2,a,b");
  out.close();
  // Opened in another letter case than it was written in, so matching names has to work at this
  // depth too.
  InputFile in = files.openForReading("out.tfx");
  char bytes[16];
  // Both arguments are evaluated before the string is built, so the buffer is filled by then. The
  // 13 bytes fit into 16, and the count returned sets the string's length.
  EXPECT_EQ(std::string(bytes, in.readAt(0, bytes, sizeof bytes)), "BIT,1,2,a,b\r\n");
}

TEST(WindowsFiles, AHardLinkToTheInputIsRefusedAsTheInput) {
  TempFolder folder;
  folder.write("DRAW.TFX", kDrawing);
  // The call returns zero on failure. Without the link the comparisons below would mean nothing,
  // so the test stops here.
  ASSERT_NE(
      ::CreateHardLinkW((folder / "HARD.TFX").c_str(), (folder / "DRAW.TFX").c_str(), nullptr), 0);
  DiskFileSystem files(folder.path());
  // A hard link is a second name for the same data, so comparing names or resolved paths cannot
  // find it; the files themselves have to be compared.
  EXPECT_TRUE(files.sameFile("DRAW.TFX", "hard.tfx"));
  EXPECT_TRUE(files.sameFile("DRAW.TFX", ".\\draw.TFX"));
  // No OTHER.TFX exists: a missing file is the same as no other, and asking about it is no
  // failure.
  EXPECT_FALSE(files.sameFile("DRAW.TFX", "OTHER.TFX"));
  const ProgramRun run = runCommandLine(folder.path(), {"--velocity", "10", "DRAW", "hard"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "keldrim: the output drawing hard.TFX is the input drawing DRAW.TFX\n");
  // Both names lead to the same data, so unchanged bytes here mean that the input drawing was not
  // overwritten either.
  EXPECT_EQ(folder.read("HARD.TFX"), kDrawing);
}

TEST(WindowsFiles, AReplacedOutputKeepsTheSpellingOfItsName) {
  TempFolder folder;
  folder.write("DRAW.TFX", kDrawing);
  folder.write("out.tfx", "old");
  const ProgramRun run = runCommandLine(folder.path(), {"--velocity", "10", "DRAW", "OUT"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The output was asked for as OUT, yet the entry keeps its old lower-case spelling, and no
  // temporary file is left beside it.
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"DRAW.TFX", "out.tfx"}));
  EXPECT_NE(folder.read("out.tfx"), "old");
}

TEST(WindowsFiles, AReplacementWhoseWriteFailsLeavesTheOldOutputAndNoOtherFile) {
  TempFolder folder;
  folder.write("OUT.TFX", "old");
  DiskFileSystem disk(folder.path());
  FaultyFileSystem files(disk);
  files.failAt(FileCall::write, 1, ERROR_DISK_FULL);
  // The lambda covers the whole life of the replacement, so the failure may come from the write or
  // from putting it in place, and the object is destroyed before the folder is checked. Searching
  // backwards from position 0 tests for a prefix; the system's own words after it are left open.
  EXPECT_EQ(causeOf([&] {
              OutputReplacement replacement(files, "OUT.TFX", "DRAW.TFX");
              replacement.file().writeLine("new");
              replacement.putInPlace();
            }).rfind("cannot write OUT.TFX: ", 0),
            0u);
  EXPECT_EQ(folder.names(), std::vector<std::string>{"OUT.TFX"});
  EXPECT_EQ(folder.read("OUT.TFX"), "old");
}

TEST(WindowsInterrupts, CtrlCEndsAWaitInWindowsWordsAndTheProgramByItsStatus) {
  ScratchStream typed;
  std::FILE* in = typed.file();
  std::fputs("3\n", in);
  // A stream needs repositioning between writing and reading, and the reader has to start at the
  // typed line.
  std::rewind(in);
  TerminalConsole console(in, stdout, stderr, ScreenControls{}, true);
  // A complete line is already waiting in the input, so readLine() could succeed; the interrupt
  // has to win over it.
  playSignal(SIGINT);
  EXPECT_EQ(causeOf([&] { console.readLine(); }), "interrupted by Ctrl-C");
  // Compared as unsigned because the status has its top bit set and would be a negative int.
  EXPECT_EQ(static_cast<unsigned>(endOfProgram(1)), 0xC000013Au);
  // The first signal has to be cleared before the second is played, so that the next check sees
  // Ctrl-Break alone.
  endPlayedSignals();
  playSignal(SIGBREAK);
  EXPECT_EQ(causeOf([] { throwIfInterrupted(); }), "interrupted by Ctrl-Break");
  endPlayedSignals();
  // With no signal pending any more, the program's own status comes back unchanged.
  EXPECT_EQ(endOfProgram(1), 1);
  std::fclose(in);
}

}  // namespace
}  // namespace keldrim::testing
