#pragma once

// The drawing and the checks of an error report that the fault tests share.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "support/whole_run.h"

namespace keldrim::testing {

// Two Bit Texts, each moving five frames at velocity 10: a single animation moves the last one,
// a batch of two moves both.
inline const std::string kTwoBitTexts =
    crlf({"DRW,first", "LIN,1,2,3,4", "P", "BIT,100,50,a,b", "Q", "BIT,130,50,t,u", "R",
          "BIT,0,0,c,d", "S", "BIT,30,0,v,w"});

// Everything the error report must leave: status 1, its two lines last on the screen, a cause
// on standard error, the input drawing as it was, and no file but `names` in the folder.
inline void expectErrorReport(const RunOutcome& run, const TempFolder& folder,
                              const std::string& drawing, const std::vector<std::string>& names) {
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.screen, ::testing::EndsWith(kErrorReportLines));
  EXPECT_THAT(run.errors, ::testing::Not(::testing::IsEmpty()));
  EXPECT_EQ(folder.read("DRAW.TFX"), drawing);
  EXPECT_EQ(folder.names(), names);
}

}  // namespace keldrim::testing
