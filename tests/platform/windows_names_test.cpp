/*
 * Checks two rules for Windows names: which part of a path names a device, and when a path needs
 * the long-path prefix. The device cases form one table, run through a single parameterized test.
 * The path tests take their boundary lengths from kLongestPlainPath, so they follow that constant
 * if it changes.
 */
#include "platform/windows_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace keldrim::testing {
namespace {

struct DeviceCase {
  // Becomes the suffix of the test's name, so it must be unique in the table and hold no blanks or
  // punctuation.
  const char* name;
  std::string given;
  // The whole matching part as spelled in `given`, extension and trailing dots or blanks included:
  // "pics\com5.tfx" gives "com5.tfx". It is nullopt when no part matches.
  std::optional<std::string> device;
};

class DeviceNames : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(DeviceNames, AreFoundInAnyPartOfAName) {
  EXPECT_EQ(reservedDeviceName(GetParam().given), GetParam().device);
}

INSTANTIATE_TEST_SUITE_P(
    Names, DeviceNames,
    ::testing::Values(DeviceCase{"Con", "CON", "CON"}, DeviceCase{"LowerCase", "nul", "nul"},
                      DeviceCase{"WithExtension", "Prn.TFX", "Prn.TFX"},
                      DeviceCase{"TwoExtensions", "aux.tfx.bak", "aux.tfx.bak"},
                      DeviceCase{"TrailingDots", "NUL...", "NUL..."},
                      DeviceCase{"TrailingBlanks", "COM1  ", "COM1  "},
                      DeviceCase{"BlankBeforeTheDot", "lpt9 .html", "lpt9 .html"},
                      DeviceCase{"ConsoleIn", "conin$", "conin$"},
                      DeviceCase{"ConsoleOut", "CONOUT$.TFX", "CONOUT$.TFX"},
                      DeviceCase{"FolderPart", "pics/Con/DRAW.TFX", "Con"},
                      DeviceCase{"BackslashFolder", "C:\\work\\AUX\\a", "AUX"},
                      DeviceCase{"LastPart", "pics\\com5.tfx", "com5.tfx"},
                      DeviceCase{"PlainName", "CONTENT.TFX", std::nullopt},
                      DeviceCase{"DeviceAsExtension", "DRAW.CON", std::nullopt},
                      DeviceCase{"NumberZero", "COM0", std::nullopt},
                      DeviceCase{"NumberTen", "LPT10", std::nullopt},
                      DeviceCase{"LeadingBlank", " NUL", std::nullopt},
                      DeviceCase{"Dots", "../..", std::nullopt},
                      DeviceCase{"Empty", "", std::nullopt}),
    [](const auto& test) { return test.param.name; });

TEST(DeviceNames, TheCauseSaysWhy) {
  EXPECT_EQ(reservedNameCause("nul.tfx"), "nul.tfx is a name that Windows keeps for a device");
}

TEST(SystemFormOfPath, AShortPathStaysAsItStands) {
  // The drive prefix takes 3 characters, so the whole path is exactly kLongestPlainPath long, the
  // last length left alone.
  const std::wstring path = L"C:\\" + std::wstring(kLongestPlainPath - 3, L'a');
  EXPECT_EQ(systemFormOfPath(path), path);
  EXPECT_EQ(systemFormOfPath(L"\\\\server\\share\\OUT.TFX"), L"\\\\server\\share\\OUT.TFX");
}

TEST(SystemFormOfPath, ALongDrivePathTakesTheLongForm) {
  // One character past the limit: 3 + (kLongestPlainPath - 2).
  const std::wstring path = L"C:\\" + std::wstring(kLongestPlainPath - 2, L'a');
  EXPECT_EQ(systemFormOfPath(path), L"\\\\?\\" + path);
  const std::wstring longer = L"D:\\pics\\" + std::wstring(300, L'b') + L"\\OUT.TFX";
  EXPECT_EQ(systemFormOfPath(longer), L"\\\\?\\" + longer);
}

TEST(SystemFormOfPath, ALongSharePathTakesTheLongFormOfAShare) {
  const std::wstring rest = L"server\\share\\" + std::wstring(300, L'c');
  EXPECT_EQ(systemFormOfPath(L"\\\\" + rest), L"\\\\?\\UNC\\" + rest);
}

TEST(SystemFormOfPath, APathInTheLongFormOrADevicePathStays) {
  // Both paths exceed the limit and start with two backslashes, so a check for shares alone would
  // wrongly rewrite them.
  const std::wstring long_ = L"\\\\?\\C:\\" + std::wstring(300, L'd');
  EXPECT_EQ(systemFormOfPath(long_), long_);
  const std::wstring device = L"\\\\.\\" + std::wstring(300, L'e');
  EXPECT_EQ(systemFormOfPath(device), device);
}

}  // namespace
}  // namespace keldrim::testing
