/*
 * Checks that files in a temporary folder round-trip byte for byte.
 */
#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace keldrim::testing {
namespace {

TEST(TempFolder, WritesAndReadsBytesUnchanged) {
  TempFolder folder;
  // The explicit length 5 keeps the NUL and the byte after it.
  folder.write("a.tfx", std::string("x\r\n\0\x1a", 5));
  EXPECT_EQ(folder.read("a.tfx"), std::string("x\r\n\0\x1a", 5));
  EXPECT_EQ(folder.read("b.tfx"), "<missing>");
}

}  // namespace
}  // namespace keldrim::testing
