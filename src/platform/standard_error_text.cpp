#include <cerrno>
#include <cstring>

#include "platform/system_error_text.h"

namespace keldrim {

std::string standardErrorText(int error) {
  if (error == ENOENT) return "no such file";
  if (error == EISDIR) return "it is a folder";
  // The program never sets a locale, so the library's texts are the plain English ones.
  std::string text = std::strerror(error);
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

}  // namespace keldrim
