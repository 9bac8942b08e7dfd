#include "app/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace keldrim::testing {
namespace {

struct ArgumentsCase {
  std::vector<const char*> arguments;  // after the program's name
  Request request;
  friend void PrintTo(const ArgumentsCase& c, std::ostream* os) {
    *os << '[';
    for (const char* argument : c.arguments) *os << " \"" << argument << '"';
    *os << " ]";
  }
};

class CommandLine : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(CommandLine, TellsTheRequest) {
  std::vector<const char*> argv{"keldrim"};
  argv.insert(argv.end(), GetParam().arguments.begin(), GetParam().arguments.end());
  EXPECT_EQ(readCommandLine(static_cast<int>(argv.size()), argv.data()), GetParam().request);
}

INSTANTIATE_TEST_SUITE_P(Arguments, CommandLine,
                         ::testing::Values(ArgumentsCase{{}, Request::kRun},
                                           ArgumentsCase{{"--help"}, Request::kHelp},
                                           ArgumentsCase{{"--version"}, Request::kVersion},
                                           ArgumentsCase{{"-h"}, Request::kMisuse},
                                           ArgumentsCase{{"--HELP"}, Request::kMisuse},
                                           ArgumentsCase{{"--help="}, Request::kMisuse},
                                           ArgumentsCase{{"DRAW.TFX"}, Request::kMisuse},
                                           ArgumentsCase{{""}, Request::kMisuse},
                                           ArgumentsCase{{"--help", "--version"}, Request::kMisuse},
                                           ArgumentsCase{{"--version", "x"}, Request::kMisuse}));

TEST(CommandLine, NoArgumentAtAllIsARun) {
  // A program started with an empty argument vector still runs as usual.
  const char* argv[] = {nullptr};
  EXPECT_EQ(readCommandLine(0, argv), Request::kRun);
}

// A temporary stream whose written bytes can be read back.
class Capture {
 public:
  Capture() : file_(std::tmpfile()) {}
  ~Capture() { std::fclose(file_); }
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  std::FILE* file() { return file_; }
  std::string text() {
    std::fflush(file_);
    std::rewind(file_);
    std::string text;
    for (int c = std::fgetc(file_); c != EOF; c = std::fgetc(file_)) text.push_back(char(c));
    return text;
  }

 private:
  std::FILE* file_;
};

TEST(Answer, HelpPrintsTheUsageOnStandardOutput) {
  Capture out, err;
  EXPECT_EQ(answerRequest(Request::kHelp, out.file(), err.file()), 0);
  EXPECT_EQ(out.text(), usageText());
  EXPECT_EQ(err.text(), "");
}

TEST(Answer, VersionPrintsTheNameAndVersion) {
  Capture out, err;
  EXPECT_EQ(answerRequest(Request::kVersion, out.file(), err.file()), 0);
  EXPECT_EQ(out.text(), "KELDRIM v 1.10\n");
  EXPECT_EQ(err.text(), "");
}

TEST(Answer, MisusePrintsTheUsageOnStandardErrorWithStatus2) {
  Capture out, err;
  EXPECT_EQ(answerRequest(Request::kMisuse, out.file(), err.file()), 2);
  EXPECT_EQ(out.text(), "");
  EXPECT_EQ(err.text(), usageText());
}

TEST(Answer, UsageNamesBothOptionsAndTheExitStatuses) {
  const std::string usage(usageText());
  EXPECT_EQ(usage.rfind("Usage: keldrim [--help | --version]\n", 0), 0u);
  EXPECT_NE(usage.find("  --help "), std::string::npos);
  EXPECT_NE(usage.find("  --version "), std::string::npos);
  EXPECT_NE(usage.find("0 when the animated drawing was saved, 1 after the error report"),
            std::string::npos);
  EXPECT_EQ(usage.back(), '\n');
}

// A full device refuses the text: the program must not claim success.
TEST(Answer, AnOutputThatCannotBeWrittenGivesStatus1) {
  std::FILE* full = std::fopen("/dev/full", "w");
  if (full == nullptr) GTEST_SKIP() << "no /dev/full here";
  Capture err;
  EXPECT_EQ(answerRequest(Request::kVersion, full, err.file()), 1);
  std::fclose(full);
}

}  // namespace
}  // namespace keldrim::testing
