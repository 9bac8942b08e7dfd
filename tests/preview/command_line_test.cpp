// The preview's form of the command line.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace keldrim::testing {
namespace {

Request requestOf(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "keldrim");
  return readCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

TEST(PreviewCommandLine, TakesADrawingAndPerhapsAPage) {
  EXPECT_EQ(requestOf({"--preview", "D"}), Request::kPreview);
  EXPECT_EQ(requestOf({"--preview", "D", "P"}), Request::kPreview);
  EXPECT_EQ(requestOf({"--preview"}), Request::kMisuse);
  EXPECT_EQ(requestOf({"--preview", "D", "P", "Q"}), Request::kMisuse);
  EXPECT_EQ(requestOf({"D", "--preview"}), Request::kMisuse);
  EXPECT_EQ(requestOf({"--Preview", "D"}), Request::kMisuse);
}

TEST(PreviewCommandLine, NamesTheDrawingAsATypedInputName) {
  const char* bare[] = {"keldrim", "--preview", "draw"};
  const PreviewRequest plain = readPreviewRequest(3, bare);
  EXPECT_EQ(plain.drawingName, "draw.TFX");
  EXPECT_FALSE(plain.pageName.has_value());
  const char* named[] = {"keldrim", "--preview", "Draw.tfx", "page"};
  const PreviewRequest withPage = readPreviewRequest(4, named);
  EXPECT_EQ(withPage.drawingName, "Draw.tfx");
  EXPECT_EQ(withPage.pageName, "page");
}

TEST(PreviewCommandLine, TheUsageShowsTheOption) {
  EXPECT_NE(usageText().find("       keldrim --preview DRAWING [PAGE]\n"), std::string::npos);
  EXPECT_NE(usageText().find("  --preview "), std::string::npos);
}

}  // namespace
}  // namespace keldrim::testing
