#include "animators/dispatch.h"

#include "animators/bit_text.h"
#include "animators/icon.h"
#include "animators/mondo_font.h"
#include "drawing/element_kind.h"
#include "platform/failure.h"

namespace keldrim {

void dispatchElement(Job& job) {
  ElementKind kind = detectElementKind(job);
  job.console.blankLines(2);
  switch (kind) {
    case ElementKind::kMondoFont:
      job.console.writeLine("Animation type: Mondo Font");
      animateMondoFont(job);
      return;
    case ElementKind::kBitText:
      job.console.writeLine("Animation type: Bit Text");
      animateBitText(job);
      return;
    case ElementKind::kIcon:
      job.console.writeLine("Animation type: Icon");
      animateIcons(job);
      return;
    case ElementKind::kNone:
      break;
  }
  job.console.writeLine("Your Drawing has not ended with an ICON, MONDO FONT, or BIT TEXT");
  fail(job.settings.inputName + " does not end with an Icon, Mondo Font or Bit Text element");
}

}  // namespace keldrim
