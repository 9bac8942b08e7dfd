#include "animators/dispatch.h"

#include "animators/bit_text.h"
#include "animators/icon.h"
#include "animators/mondo_font.h"
#include "drawing/element_kind.h"
#include "platform/failure.h"

namespace keldrim {

ElementResult dispatchElement(Job& job) {
  ElementKind kind = detectElementKind(job);
  job.console.blankLines(2);
  switch (kind) {
    case ElementKind::kMondoFont:
      job.console.writeLine("Animation type: Mondo Font");
      return {kind, animateMondoFont(job)};
    case ElementKind::kBitText:
      job.console.writeLine("Animation type: Bit Text");
      return {kind, animateBitText(job)};
    case ElementKind::kIcon:
      job.console.writeLine("Animation type: Icon");
      return {kind, animateIcons(job)};
    case ElementKind::kNone:
      break;
  }
  job.console.writeLine("Your Drawing has not ended with an ICON, MONDO FONT, or BIT TEXT");
  fail(job.settings.inputName + " does not end with an Icon, Mondo Font or Bit Text element");
}

}  // namespace keldrim
