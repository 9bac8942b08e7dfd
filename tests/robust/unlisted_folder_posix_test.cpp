// A folder that may be written and entered but not listed: the names the run reads are found as
// they are spelt, and the error report still deletes the response file that was read.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "support/unprivileged_run.h"

namespace keldrim::testing {
namespace {

TEST(UnlistedFolder, TheErrorReportDeletesTheResponseFileThatWasRead) {
  TempFolder folder;
  folder.write("keldrim.cfg", "1,NONE,OUT,10\r\n");
  namespace fs = std::filesystem;
  fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::group_write |
                                     fs::perms::group_exec | fs::perms::others_write |
                                     fs::perms::others_exec);
  fs::permissions(folder / "keldrim.cfg", fs::perms::all);
  ChildOutcome outcome = runWholeProgramUnprivileged(folder.path(), {});
  fs::permissions(folder.path(), fs::perms::owner_all);
  if (!outcome.skipped.empty()) GTEST_SKIP() << outcome.skipped;
  ASSERT_THAT(outcome.broken, ::testing::IsEmpty());

  EXPECT_EQ(outcome.run.status, 1);
  EXPECT_EQ(outcome.run.errors.rfind("keldrim: cannot open NONE.TFX: ", 0), 0u)
      << outcome.run.errors;
  EXPECT_EQ(outcome.run.errors.find("response file"), std::string::npos) << outcome.run.errors;
  EXPECT_EQ(std::count(outcome.run.errors.begin(), outcome.run.errors.end(), '\n'), 1);
  EXPECT_FALSE(folder.exists("keldrim.cfg"));
}

}  // namespace
}  // namespace keldrim::testing
