#pragma once

namespace keldrim {

// The processors this process may run on: those of its affinity mask where the system tells
// (a process bound to fewer processors than the machine has gets only those), else the
// machine's count; 0 when neither is known.
unsigned usableProcessors();

}  // namespace keldrim
