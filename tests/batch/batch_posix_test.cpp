// What a POSIX system alone lets a batch meet: names that Windows does not allow, a file size
// limit, a device behind a link.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "batch/batch_fixture.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"

namespace keldrim::testing {
namespace {

// Windows allows none of | < > * ? " in a file's name.
TEST_F(BatchTest, NamesFullOfShellCharactersAreOrdinaryNames) {
  setAnswers(2, 10);
  job.settings.inputName = "in a&b|c;d>e<f'g\"h$(touch made)`touch made2`.TFX";
  job.settings.outputName = "out *?& | ; > $(rm -rf q) 'x' \"y\".TFX";
  std::string bytes = crlf({"R", "P", "BIT,0,0,a,b", "Q", "BIT,5,0,t,u",  //
                            "P2", "BIT,0,0,a,b", "Q2", "BIT,5,0,v,w"});
  folder.write(job.settings.inputName, bytes);
  batchOf(job);

  EXPECT_EQ(folder.read(job.settings.outputName), crlf({"R"}) + halfStepBitFrames("P", "Q", "t,u") +
                                                      halfStepBitFrames("P2", "Q2", "v,w"));
  EXPECT_EQ(folder.read(job.settings.inputName), bytes);
  std::vector<std::string> expected{job.settings.inputName, job.settings.outputName};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(folder.names(), expected);
}

TEST_F(BatchTest, FullDiskWhileAnimatingLeavesOutputUntouchedAndNoScratch) {
  setAnswers(2, 1);
  folder.write("OUT.TFX", "an older output\r\n");
  // The second element moves 100,000 steps: its result alone is megabytes long.
  drawing(kBitElement + crlf({"P", "BIT,0,0,a,b", "Q", "BIT,100000,0,t,u"}));
  {
    FileSizeLimit limit(64 * 1024);
    // The scratch folder's join is the output's business: the cause names the output.
    EXPECT_EQ(failureOf(job), "cannot write OUT.TFX: file too large");
  }
  EXPECT_EQ(folder.read("DRAW.TFX"), drawingBytes);
  EXPECT_EQ(folder.read("OUT.TFX"), "an older output\r\n");
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"DRAW.TFX", "OUT.TFX"}));
}

// Only a plain file is replaced: an output that leads to a device is refused, and the link to it
// stays.
TEST_F(BatchTest, AnOutputThatIsADeviceIsRefused) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  setAnswers(2, 10);
  std::filesystem::create_symlink("/dev/full", folder / "OUT.TFX");
  drawing(kBitElement + kBitElement);
  EXPECT_EQ(failureOf(job), "cannot open OUT.TFX for writing: it is not a file");
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "OUT.TFX"));
  EXPECT_EQ(folder.read("DRAW.TFX"), drawingBytes);
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"DRAW.TFX", "OUT.TFX"}));
}

}  // namespace
}  // namespace keldrim::testing
