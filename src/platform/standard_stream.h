#pragma once

#include <cstdio>
#include <string_view>

namespace keldrim {

// Writes all of `text` to `stream` and flushes it; false when the stream refuses it.
bool writeAll(std::FILE* stream, std::string_view text);

// Writes "keldrim: CAUSE" to `err` as one line, whatever bytes the names in the cause hold
// (control characters shown escaped), without memory of its own, since the cause may be that
// memory ran out. Returns 1, the exit status of a failed run.
int reportCause(std::FILE* err, std::string_view cause);

}  // namespace keldrim
