#pragma once

#include <string_view>

#include "platform/failure.h"
#include "platform/interrupt.h"

namespace keldrim {

// The one error trap of every face of the program (the dialogue, the command-line form, the
// preview): runs `work`, which gives the exit status of a run that did not fail. Whatever a
// failure throws unwinds the work, so that what the run made for itself (a batch's scratch
// folder, a new output's private file) goes away, and ends in `report`, which is handed the
// cause and gives the exit status. A run that a signal ended (interrupt.h) reports nothing and
// gives 128 + the signal; a run whose work was done has succeeded, and a signal that came too
// late to stop it changes nothing.
template <class Work, class Report>
int runAndReport(Work&& work, Report&& report) {
  try {
    return work();
  } catch (...) {
    if (const int signal = noticedInterrupt()) return 128 + signal;
    return report(std::string_view(currentCause()));
  }
}

}  // namespace keldrim
