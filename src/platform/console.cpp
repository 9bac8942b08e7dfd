#include "platform/console.h"

#include <algorithm>
#include <cstring>

#include "platform/terminal_text.h"

namespace keldrim {

void Console::writeError(std::initializer_list<std::string_view> pieces) {
  // The line is gathered in a fixed buffer, so that it reaches standard error in a few writes,
  // not one per piece, and needs no memory.
  char buffer[512];
  std::size_t used = 0;
  const auto flush = [&] {
    if (used > 0) writeErrorText(std::string_view(buffer, used));
    used = 0;
  };
  const auto append = [&](std::string_view piece) {
    while (!piece.empty()) {
      if (used == sizeof buffer) flush();
      const std::size_t take = std::min(piece.size(), sizeof buffer - used);
      std::memcpy(buffer + used, piece.data(), take);
      used += take;
      piece.remove_prefix(take);
    }
  };
  for (std::string_view piece : pieces) writeShown(piece, append);
  append("\n");
  flush();
}

}  // namespace keldrim
