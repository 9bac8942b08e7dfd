// A screen that can no longer be written, as a POSIX system makes one: /dev/full, and a stream
// of the C library whose writes fail as a closed pipe's do.
#include <gtest/gtest.h>
#include <stdio.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "app/main_flow.h"
#include "platform/terminal_console.h"
#include "support/whole_run.h"

namespace keldrim::testing {
namespace {

std::string bitTextDrawing() {
  return crlf({"HEAD", "P", "BIT,100,50,a,b", "Q", "BIT,130,50,t,u"});
}

// A screen that a reader closes once it has shown `closingText`: every write after it fails as
// a closed pipe does.
class ClosingScreen {
 public:
  explicit ClosingScreen(std::string closingText) : closingText_(std::move(closingText)) {
    stream_ = ::fopencookie(this, "w",
                            {.read = nullptr, .write = &take, .seek = nullptr, .close = nullptr});
  }
  ~ClosingScreen() { std::fclose(stream_); }
  ClosingScreen(const ClosingScreen&) = delete;
  ClosingScreen& operator=(const ClosingScreen&) = delete;

  std::FILE* stream() { return stream_; }
  const std::string& shown() const { return shown_; }

 private:
  static ssize_t take(void* cookie, const char* bytes, std::size_t size) {
    auto& screen = *static_cast<ClosingScreen*>(cookie);
    if (screen.shown_.find(screen.closingText_) != std::string::npos) {
      errno = EPIPE;
      return -1;
    }
    screen.shown_.append(bytes, size);
    return static_cast<ssize_t>(size);
  }

  std::string closingText_;
  std::string shown_;
  std::FILE* stream_;
};

// The whole run on a real console whose typed input is `typed` and whose screen is `screen`.
struct ScreenRun {
  ScreenRun(const std::string& typed, std::FILE* screen)
      : in(std::tmpfile()), err(std::tmpfile()), console(in, screen, err, {}, true) {
    std::fwrite(typed.data(), 1, typed.size(), in);
    std::rewind(in);
  }
  ~ScreenRun() {
    std::fclose(in);
    std::fclose(err);
  }
  ScreenRun(const ScreenRun&) = delete;
  ScreenRun& operator=(const ScreenRun&) = delete;

  int run() {
    Platform platform{console, files, clock, speaker};
    return runMainFlow(platform);
  }
  std::string errors() {
    std::fflush(err);
    std::rewind(err);
    std::string text;
    for (int c = std::getc(err); c != EOF; c = std::getc(err)) text.push_back(static_cast<char>(c));
    return text;
  }

  TempFolder folder;
  DiskFileSystem files{folder.path()};
  std::FILE* in;
  std::FILE* err;
  TerminalConsole console;
  ScriptedClock clock;
  RecordingSpeaker speaker;
};

TEST(MainFlow, AScreenThatCannotBeWrittenEndsTheRunInTheErrorReportBeforeAnyAnswer) {
  std::FILE* full = std::fopen("/dev/full", "w");
  if (full == nullptr) GTEST_SKIP() << "no /dev/full";
  std::string endless;
  for (int i = 0; i < 100000; ++i) endless += "y\n";
  ScreenRun screen(endless, full);
  screen.folder.write("keldrim.cfg", "1\r\n");

  EXPECT_EQ(screen.run(), 1);
  std::fclose(full);

  EXPECT_EQ(screen.errors(), "keldrim: standard output takes no more: no space left on device\n");
  EXPECT_EQ(std::ftell(screen.in), 0) << "an answer was read for a screen nobody sees";
  EXPECT_TRUE(screen.folder.names().empty()) << "the response file was not deleted";
}

TEST(MainFlow, AScreenClosedAfterTheOutputIsSavedFailsTheRunAndKeepsTheOutput) {
  ClosingScreen closing("Animation type: Bit Text\n");
  ScreenRun screen("1\nDRAW\nOUT\n10\n", closing.stream());
  screen.folder.write("DRAW.TFX", bitTextDrawing());

  EXPECT_EQ(screen.run(), 1);

  EXPECT_EQ(screen.errors(), "keldrim: standard output takes no more: broken pipe\n");
  EXPECT_EQ(closing.shown().find("Thank you"), std::string::npos) << closing.shown();
  EXPECT_EQ(screen.folder.names(), (std::vector<std::string>{"DRAW.TFX", "OUT.TFX"}));
  EXPECT_EQ(screen.folder.read("OUT.TFX").rfind(crlf({"HEAD", "P"}), 0), 0u);
}

}  // namespace
}  // namespace keldrim::testing
