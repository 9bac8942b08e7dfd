// The copy with a tag that passes at once, in pieces on several threads, against the copy line by
// line over any drawing: the same output, held lines and failure, or nothing written when some
// piece has no cut within the search. The input's first three bytes choose the pieces' size,
// the search, the number of threads and the number of held lines; the rest is the drawing.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check.h"
#include "drawing/held_back_copy.h"
#include "drawing/line_scan.h"
#include "drawing/piece_copy.h"
#include "platform/failure.h"
#include "platform/file_system.h"
#include "support/temp_folder.h"

namespace {

using keldrim::InputFile;
using keldrim::OutputFile;

constexpr keldrim::HeldBackRules kStyle{
    .emptyLineWhileFilling = true, .dropEmptyLines = false, .passAtOnceTag = "STY"};

struct Copy {
  std::string copied;
  std::vector<std::string> heldLines;
  std::string failure;
  bool inPieces = true;
};

// Runs `copy` from IN.TFX to `outputName`; what the output holds is read after the files are
// closed, after a failure too.
template <typename Copier>
Copy runCopy(const keldrim::testing::TempFolder& folder, keldrim::FileSystem& files,
             const char* outputName, Copier copier) {
  Copy copy;
  {
    InputFile input = files.openForReading("IN.TFX");
    OutputFile output = files.openForWriting(outputName);
    try {
      copier(input, output, copy);
      output.close();
    } catch (const keldrim::Failure& failure) {
      copy.failure = failure.cause();
    }
  }
  copy.copied = folder.read(outputName);
  return copy;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  keldrim::PieceWork work;
  work.pieceBytes = 1 + data[0] % 64;
  work.cutSearch = data[1] & 0x80 ? 8192 : 1 + data[1] % 128;
  work.workers = data[2] % 4;
  const std::size_t held = (data[2] >> 2) % 8;
  const std::string_view drawing(reinterpret_cast<const char*>(data) + 3, size - 3);

  keldrim::testing::TempFolder folder;
  folder.write("IN.TFX", drawing);
  keldrim::FileSystem files(folder.path());
  const Copy lineByLine =
      runCopy(folder, files, "LINES.TFX", [&](InputFile& input, OutputFile& output, Copy& copy) {
        copy.heldLines = keldrim::copyAllButLast(input, 0, &output, held, kStyle);
      });
  const Copy pieces =
      runCopy(folder, files, "PIECES.TFX", [&](InputFile& input, OutputFile& output, Copy& copy) {
        std::optional<std::vector<std::string>> lines = keldrim::copyAllButLastInPieces(
            input, keldrim::findLogicalEnd(input), output, held, kStyle, work);
        copy.inPieces = lines.has_value();
        if (lines) copy.heldLines = std::move(*lines);
      });

  using keldrim::fuzz::check;
  check(pieces.inPieces || work.cutSearch < drawing.size(),
        "a search longer than the drawing finds every cut");
  if (!pieces.inPieces) {
    check(pieces.copied.empty() && pieces.failure.empty(), "a copy given up writes nothing");
    return 0;
  }
  check(pieces.copied == lineByLine.copied, "the pieces give the bytes of the line-by-line copy");
  check(pieces.heldLines == lineByLine.heldLines, "the pieces hold back the same lines");
  check(pieces.failure == lineByLine.failure, "the pieces fail as the line-by-line copy does");
  return 0;
}
