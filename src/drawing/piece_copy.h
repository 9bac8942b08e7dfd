#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "drawing/held_back_copy.h"
#include "platform/file_system.h"

namespace keldrim {

// How a large drawing is split for a copy with a tag that passes at once: into pieces of about
// `pieceBytes`, each cut at the first line start past its nominal place that follows a line
// without the tag, looked for no further than `cutSearch` bytes. `workers` threads split the
// pieces into lines while the calling thread writes their output in order (and splits a piece
// itself when no worker has taken it yet).
struct PieceWork {
  std::size_t pieceBytes = std::size_t{512} << 10;
  std::size_t cutSearch = std::size_t{64} << 10;
  unsigned workers = 0;
};

// The way this machine splits a drawing of `bytes` bytes (up to its logical end), or none when
// the drawing is too small for more threads to pay or the machine has a single processor.
std::optional<PieceWork> pieceWorkFor(std::uint64_t bytes);

// copyAllButLast(input, 0, &output, held, rules) for rules with a tag that passes at once and
// no empty lines dropped, over the drawing up to `logicalEnd` (its first Ctrl-Z or its end),
// with the lines split piece by piece on several threads. The output is the same, byte for
// byte. Gives nothing and writes nothing when some piece has no place to cut within the search
// (a very long line, or a long run of tagged lines): the copy then has to go line by line.
std::optional<std::vector<std::string>> copyAllButLastInPieces(InputFile& input,
                                                               std::uint64_t logicalEnd,
                                                               OutputFile& output, std::size_t held,
                                                               HeldBackRules rules, PieceWork work);

// copyAllButLast(input, 0, &output, held, rules), in pieces where the drawing is large, its rules
// allow it and the machine has the processors. `logicalEnd` is the drawing's logical end when
// it is known already; otherwise it is found when the pieces need it.
std::vector<std::string> copyDrawingAllButLast(InputFile& input,
                                               std::optional<std::uint64_t> logicalEnd,
                                               OutputFile& output, std::size_t held,
                                               HeldBackRules rules);

}  // namespace keldrim
