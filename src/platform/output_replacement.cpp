#include "platform/output_replacement.h"

namespace keldrim {

std::string causeNamingPlace(std::string cause, const std::string& privateName,
                             const std::string& name) {
  if (privateName.empty()) return cause;
  for (std::size_t at = cause.find(privateName); at != std::string::npos;
       at = cause.find(privateName, at + name.size())) {
    cause.replace(at, privateName.size(), name);
  }
  return cause;
}

}  // namespace keldrim
