#include "drawing/element_kind.h"

#include <cmath>

namespace keldrim {

ElementKind kindOfLastLine(std::string_view lastLine) {
  // Only the very last line of a drawing may carry its tag in lower case.
  std::string_view tag = lastLine.substr(0, 3);
  if (tag == "BIT" || tag == "bit") return ElementKind::kBitText;
  if (tag == "ICO" || tag == "ico") return ElementKind::kIcon;
  if (tag == "MON" || tag == "mon") return ElementKind::kMondoFont;
  return ElementKind::kNone;
}

std::string_view kindName(ElementKind kind) {
  switch (kind) {
    case ElementKind::kMondoFont:
      return "Mondo Font";
    case ElementKind::kBitText:
      return "Bit Text";
    case ElementKind::kIcon:
      return "Icon";
    case ElementKind::kNone:
      break;
  }
  return "";
}

bool isSettledCount(float count) {
  return std::isfinite(count) && count >= 1 && std::floor(count) == count;
}

}  // namespace keldrim
