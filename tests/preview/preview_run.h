#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/disk_file_system.h"
#include "preview/preview.h"
#include "support/captured_stream.h"
#include "support/temp_folder.h"

namespace keldrim::testing {

// How often `piece` stands in `text`, overlaps counted.
inline std::size_t occurrences(const std::string& text, const std::string& piece) {
  std::size_t count = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
    ++count;
  return count;
}

// The preview run in-process over a folder of its own, its two streams captured.
struct Preview {
  TempFolder folder;
  DiskFileSystem files{folder.path()};
  CapturedStream out;
  CapturedStream err;
  int run(const std::string& drawing, std::optional<std::string> page = std::nullopt) {
    return runPreview(files, PreviewRequest{drawing, std::move(page)}, out.file(), err.file());
  }
};

}  // namespace keldrim::testing
