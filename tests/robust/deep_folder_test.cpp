// A working folder whose absolute path is longer than the system's limit on a path: the
// command-line form and the preview work there as the dialogue does, by names relative to it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "preview/preview.h"
#include "support/captured_stream.h"
#include "support/child_process.h"
#include "support/command_line_run.h"
#include "support/temp_folder.h"

namespace keldrim::testing {
namespace {

// 25 folders of 200 letters below the temporary folder: more than PATH_MAX bytes in all.
constexpr int kLevels = 25;
const std::string kPart(200, 'd');
static_assert(kLevels * 201 > PATH_MAX);

// A run in the deep folder: its status and standard error.
using DeepBody = std::function<ProgramRun(FileSystem& files)>;

struct DeepCase {
  std::string name;
  DeepBody run;
  std::string made;  // the file the run makes there
  friend void PrintTo(const DeepCase& c, std::ostream* os) { *os << c.name; }
};

bool nonEmpty(const char* name) {
  struct stat status {};
  return ::stat(name, &status) == 0 && status.st_size > 0;
}

// In a child (whose working folder is its own to change): goes down into the deep folder, one
// level at a time, puts the drawing there, runs the case over the working folder, and climbs
// back removing all it made. The run's standard error goes to "err" in `top`. Gives 0 when the
// run succeeded and made its file, 1 when it failed, 2 when its file is missing, 3 when the
// folder could not be made.
int runDeep(const TempFolder& top, const DeepCase& c) {
  return runInChild([&] {
    const int errFd = ::open((top / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (errFd < 0 || ::chdir(top.path().c_str()) != 0) return 3;
    for (int level = 0; level < kLevels; ++level) {
      if (::mkdir(kPart.c_str(), 0700) != 0 || ::chdir(kPart.c_str()) != 0) return 3;
    }
    std::ofstream("DRAW.TFX", std::ios::binary)
        << crlf({"HEAD", "P", "BIT,100,50,a,b", "Q", "BIT,130,50,t,u"});
    DiskFileSystem files(".");
    const ProgramRun run = c.run(files);
    const int result = run.status != 0 ? 1 : nonEmpty(c.made.c_str()) ? 0 : 2;
    if (::write(errFd, run.err.data(), run.err.size()) < 0) return 3;
    ::unlink("DRAW.TFX");
    ::unlink(c.made.c_str());
    for (int level = 0; level < kLevels; ++level) {
      if (::chdir("..") != 0 || ::rmdir(kPart.c_str()) != 0) return 3;
    }
    return result;
  });
}

class DeepFolder : public ::testing::TestWithParam<DeepCase> {};

TEST_P(DeepFolder, TheRunWorksByNamesRelativeToIt) {
  TempFolder top;
  const int status = runDeep(top, GetParam());
  EXPECT_EQ(status, 0) << top.read("err");
  EXPECT_EQ(top.read("err"), "");
  EXPECT_EQ(top.names(), std::vector<std::string>{"err"});
}

ProgramRun animation(FileSystem& files) {
  return runCommandLine(files, {"--quiet", "--velocity", "10", "DRAW", "OUT"});
}

ProgramRun preview(FileSystem& files) {
  CapturedStream out, err;
  ProgramRun run;
  run.status = runPreview(files, PreviewRequest{"DRAW.TFX", std::nullopt}, out.file(), err.file());
  run.err = err.text();
  return run;
}

INSTANTIATE_TEST_SUITE_P(Faces, DeepFolder,
                         ::testing::Values(DeepCase{"CommandLine", animation, "OUT.TFX"},
                                           DeepCase{"Preview", preview, "DRAW.html"}),
                         [](const auto& shown) { return shown.param.name; });

}  // namespace
}  // namespace keldrim::testing
