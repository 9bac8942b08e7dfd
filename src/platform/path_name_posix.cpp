#include "platform/path_name.h"

namespace keldrim {

// A POSIX path is bytes, as a name is.
std::filesystem::path pathOfName(std::string_view name) {
  return std::filesystem::path(std::string(name));
}

std::string nameOfPath(const std::filesystem::path& path) {
  return path.string();
}

}  // namespace keldrim
