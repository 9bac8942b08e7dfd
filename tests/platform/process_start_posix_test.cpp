#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "app/main_flow.h"
#include "platform/console.h"
#include "platform/disk_file_system.h"
#include "platform/process_start.h"
#include "platform/terminal_console.h"
#include "support/child_process.h"
#include "support/scripted_clock.h"
#include "support/temp_folder.h"

namespace keldrim::testing {
namespace {

// Runs `body` in a child process after closing the given standard descriptors; gives its exit
// status.
template <class Body>
int inChildWithClosed(std::initializer_list<int> closed, Body body) {
  return runInChild([&] {
    for (int fd : closed) ::close(fd);
    return body();
  });
}

bool isDevNull(int fd) {
  struct stat open {
  }, null{};
  return ::fstat(fd, &open) == 0 && ::stat("/dev/null", &null) == 0 && S_ISCHR(open.st_mode) &&
         open.st_rdev == null.st_rdev;
}

TEST(OpenStandardDescriptors, PutsDevNullWhereADescriptorIsClosedAndKeepsTheOthers) {
  const int status = inChildWithClosed({0, 2}, [] {
    prepareProcess();
    if (!isDevNull(0) || !isDevNull(2)) return 1;
    const int next = ::open("/dev/null", O_RDONLY);
    return next > 2 ? 0 : 3;
  });
  EXPECT_EQ(status, 0);
}

// Every answer from the response file, standard input and output closed: the console lines go
// nowhere, and the batch's output drawing holds the frames alone.
TEST(OpenStandardDescriptors, ABatchWithInputAndOutputClosedKeepsTheScreenOutOfItsFiles) {
  TempFolder folder;
  folder.write("DRAW.TFX", crlf({"HEAD", "P", "BIT,0,50,a,b", "Q", "BIT,20,50,t,u", "P",
                                 "BIT,0,90,c,d", "Q", "BIT,0,110,v,w"}));
  folder.write("keldrim.cfg", "2,DRAW,OUT,10\r\n");
  const int status = inChildWithClosed({0, 1}, [&] {
    prepareProcess();
    TerminalConsole console;
    DiskFileSystem files(folder.path());
    ScriptedClock clock;
    RecordingSpeaker speaker;
    Platform platform{console, files, clock, speaker};
    return runMainFlow(platform);
  });
  EXPECT_EQ(status, 0);
  const std::string out = folder.read("OUT.TFX");
  EXPECT_EQ(out.find("Animation type"), std::string::npos) << out;
  EXPECT_EQ(out.find("Thank you"), std::string::npos) << out;
  EXPECT_EQ(out.rfind("HEAD\r\n", 0), 0u) << out;
}

}  // namespace
}  // namespace keldrim::testing
