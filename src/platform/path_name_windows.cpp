/*
 * Both directions go through the UTF-8 helpers; pathOfName also hands over the opening words of a
 * failure's cause.
 */
#include "platform/path_name.h"
#include "platform/windows_calls.h"

namespace keldrim {

std::filesystem::path pathOfName(std::string_view name) {
  return pathOfUtf8Name(name, "cannot use the name " + std::string(name) + ": ");
}

std::string nameOfPath(const std::filesystem::path& path) {
  return utf8NameOfPath(path);
}

}  // namespace keldrim
