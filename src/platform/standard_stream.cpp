/*
 * Writes to C streams and flushes before returning, so nothing is left waiting in their buffers.
 */
#include "platform/standard_stream.h"

#include "platform/terminal_text.h"

namespace keldrim {

bool writeAll(std::FILE* stream, std::string_view text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
  // The flush stands first in the test so that it runs even after a short write.
  return std::fflush(stream) == 0 && written;
}

int reportCause(std::FILE* err, std::string_view cause) {
  std::fputs("keldrim: ", err);
  writeShown(cause,
             [err](std::string_view piece) { std::fwrite(piece.data(), 1, piece.size(), err); });
  std::fputs("\n", err);
  std::fflush(err);
  return 1;
}

}  // namespace keldrim
