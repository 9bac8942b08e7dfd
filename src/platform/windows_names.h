#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace keldrim {

// The rules of names on Windows that the program applies itself, kept apart from the calls
// that reach the system so that they can be checked on any system.

// The first part of `name` (its parts split at / and \) that Windows takes for a device instead
// of a file: CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, CONIN$ and CONOUT$, in any letter
// case, with any extension and with trailing dots or blanks ("nul.tfx", "Con .TFX", "AUX.").
// That part as it was given, or nullopt when no part is such a name.
std::optional<std::string> reservedDeviceName(std::string_view name);

// The cause of refusing `name` whose part `device` is a device name.
std::string reservedNameCause(std::string_view device);

// The longest full path that the system's old calls take as it stands: MAX_PATH is 260
// characters with the closing null, and a folder to be made needs 12 more for its short name.
inline constexpr std::size_t kLongestPlainPath = 247;

// The form of the full path `path` (a drive path C:\... or a share \\server\share\...) in
// which the system takes it at any length: as it stands up to kLongestPlainPath characters,
// longer in its \\?\ form (\\?\C:\... or \\?\UNC\server\share\...). A path already in that
// form, or a device path \\.\..., stays as it is.
std::wstring systemFormOfPath(std::wstring_view path);

}  // namespace keldrim
