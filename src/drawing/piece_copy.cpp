#include "drawing/piece_copy.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <deque>
#include <exception>
#include <new>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

#include "drawing/helper_threads.h"
#include "drawing/line_ends.h"
#include "drawing/line_scan.h"
#include "drawing/line_span.h"
#include "platform/failure.h"
#include "platform/line_bytes.h"

namespace keldrim {
namespace {

// A drawing of fewer pieces than this goes line by line on one thread: starting the threads
// would cost more than they save.
constexpr std::uint64_t kFewestPieces = 8;
// How much of a cut's search is read at first; nearly every cut lies within a few lines.
constexpr std::size_t kFirstLook = 4096;
constexpr std::size_t kUndecided = static_cast<std::size_t>(-1);

// Where, in the `length` bytes that start at a piece's nominal place, the piece starts: after
// the first line end, the first line start whose line before it lacks the tag. That line did
// not go out at once, so the line at the cut is judged by its own tag, whatever came before.
// `length` when no line starts after such a line before the logical end, which these bytes
// reach when `reachEnd`; kUndecided when the bytes end first.
std::size_t cutIn(const char* bytes, std::size_t length, bool reachEnd, std::string_view tag) {
  const std::size_t open = reachEnd ? length : kUndecided;
  const void* first = std::memchr(bytes, kCarriageReturn, length);
  if (first == nullptr) return open;
  bool tagged = true;  // the line cut into at the nominal place does not count
  std::size_t lineEnd = static_cast<std::size_t>(static_cast<const char*>(first) - bytes);
  for (;;) {
    std::size_t next = lineEnd + 1;
    // A CR in the last byte seen: the LF that would belong to it is not seen yet.
    if (next == length) return open;
    if (bytes[next] == kLineFeed) ++next;
    if (!tagged) return next;
    if (next == length) return open;
    const void* found = std::memchr(bytes + next, kCarriageReturn, length - next);
    if (found == nullptr) return open;
    lineEnd = static_cast<std::size_t>(static_cast<const char*>(found) - bytes);
    tagged = startsWithTag(bytes + next, lineEnd - next, tag);
  }
}

// The places where the pieces start, the drawing's start first and its logical end last, or
// nothing when some piece has no cut within the search.
std::optional<std::vector<std::uint64_t>> findCuts(InputFile& input, std::uint64_t logicalEnd,
                                                   std::string_view tag, PieceWork work) {
  std::vector<std::uint64_t> cuts{0};
  std::string look;
  for (std::uint64_t from = work.pieceBytes; from < logicalEnd; from += work.pieceBytes) {
    std::size_t cut = kUndecided;
    for (std::size_t want = kFirstLook; cut == kUndecided; want *= 4) {
      const std::size_t length = static_cast<std::size_t>(
          std::min<std::uint64_t>({want, work.cutSearch, logicalEnd - from}));
      look.resize(length);
      if (input.readAt(from, look.data(), length) < length)
        fail("Input past end of file in " + input.name());
      const bool reachEnd = from + length == logicalEnd;
      cut = cutIn(look.data(), length, reachEnd, tag);
      if (cut == kUndecided && length == work.cutSearch) return std::nullopt;
    }
    // A cut that an earlier search passed, or the logical end, only makes a piece empty.
    if (from + cut > cuts.back()) cuts.push_back(from + cut);
  }
  if (cuts.back() < logicalEnd) cuts.push_back(logicalEnd);
  return cuts;
}

// What one piece gives towards the output. A line that does not go out at once is taken: it is
// held and pushes out the line taken `held` lines before it, which for the piece's first
// `held` lines is a line of the piece before (or an empty line at the drawing's start).
struct PieceLines {
  // heads[i]: the lines that went out at once before the piece's i-th taken line, as written;
  // one for each of its first `held` taken lines.
  std::vector<std::string> heads;
  // The lines that went out at once after its last taken line, when it took `held` or fewer.
  std::string rest;
  // The bytes that go out after those: the piece's lines pushed out by its later lines, and the
  // lines that went out at once before those later lines.
  std::size_t bodyLength = 0;
  // The texts of its last `held` taken lines (all of them when it took fewer), oldest first.
  std::vector<std::string> lastTaken;
  std::uint64_t taken = 0;
  // Its last line went out at once: only the drawing's last piece can end so.
  bool endsAtOnce = false;
};

// Splits one piece into lines, a mask of 64 bytes at a time, and writes its body into room of
// at least twice the piece's length and a line end (a lone CR becomes CR LF, and the drawing's
// last line may have no line end at all).
class PieceSplitter {
 public:
  PieceSplitter(const char* bytes, std::size_t length, char* body, std::size_t held,
                std::string_view tag, PieceLines& lines)
      : bytes_(bytes), length_(length), body_(body), held_(held), tag_(tag), lines_(lines) {
    ring_.reserve(held);
  }

  void run() {
    std::size_t cursor = 0;
    for (; cursor + kLineEndMaskBytes <= length_; cursor += kLineEndMaskBytes) {
      std::uint64_t returns = lineEndMasksWide(bytes_ + cursor).returns;
      while (returns != 0) {
        endLineAt(cursor + static_cast<std::size_t>(std::countr_zero(returns)));
        returns &= returns - 1;
      }
    }
    for (; cursor < length_; ++cursor)
      if (bytes_[cursor] == kCarriageReturn) endLineAt(cursor);
    // Bytes after the last line end make one more line (in the drawing's last piece).
    if (lineStart_ < length_) takeLine({lineStart_, length_, length_});
    flushRun();
    lines_.bodyLength = used_;
    lines_.rest = std::move(atOnce_);
    lines_.taken = taken_;
    lines_.endsAtOnce = afterTagged_;
    const std::size_t oldest = taken_ > held_ ? oldest_ : 0;
    for (std::size_t k = 0; k < ring_.size(); ++k) {
      const LineSpan& line = ring_[(oldest + k) % ring_.size()];
      lines_.lastTaken.emplace_back(bytes_ + line.text, line.textEnd - line.text);
    }
  }

 private:
  // A piece ends at a line start, so the LF that belongs to a CR is in the piece.
  void endLineAt(std::size_t at) {
    const std::size_t next = at + 1 < length_ && bytes_[at + 1] == kLineFeed ? at + 2 : at + 1;
    takeLine({lineStart_, at, next});
    lineStart_ = next;
  }

  void takeLine(const LineSpan& line) {
    if (!afterTagged_ && startsWithTag(bytes_ + line.text, line.textEnd - line.text, tag_)) {
      goOutAtOnce(line);
      afterTagged_ = true;
      return;
    }
    afterTagged_ = false;
    if (taken_ < held_) {
      lines_.heads.push_back(std::move(atOnce_));
      atOnce_.clear();
      ring_.push_back(line);
      ++taken_;
      return;
    }
    ++taken_;
    if (held_ == 0) return passOn(line);
    passOn(ring_[oldest_]);
    ring_[oldest_] = line;
    if (++oldest_ == held_) oldest_ = 0;
  }

  // Before the piece has taken `held` lines, what goes out at once goes ahead of lines of the
  // piece before, which only the writer has.
  void goOutAtOnce(const LineSpan& line) {
    if (taken_ < held_) {
      atOnce_.append(bytes_ + line.text, line.textEnd - line.text);
      atOnce_ += kLineEnd;
      return;
    }
    flushRun();
    put(line);
  }

  // Lines that follow each other in the piece and end in CR LF go out as one block.
  void passOn(const LineSpan& line) {
    if (line.endsInReturnFeed()) {
      if (runEnd_ != line.text) {
        flushRun();
        runStart_ = line.text;
      }
      runEnd_ = line.next;
      return;
    }
    flushRun();
    put(line);
  }

  void put(const LineSpan& line) {
    if (line.endsInReturnFeed()) return copy(line.text, line.next);
    copy(line.text, line.textEnd);
    std::memcpy(body_ + used_, kLineEnd.data(), kLineEnd.size());
    used_ += kLineEnd.size();
  }

  void flushRun() {
    copy(runStart_, runEnd_);
    runStart_ = runEnd_ = 0;
  }

  void copy(std::size_t from, std::size_t to) {
    if (to == from) return;
    std::memcpy(body_ + used_, bytes_ + from, to - from);
    used_ += to - from;
  }

  const char* bytes_;
  std::size_t length_;
  char* body_;
  std::size_t used_ = 0;
  std::size_t held_;
  std::string_view tag_;
  PieceLines& lines_;
  std::size_t lineStart_ = 0;
  bool afterTagged_ = false;
  std::uint64_t taken_ = 0;
  std::vector<LineSpan> ring_;  // the lines held, the oldest at oldest_ once `held` are taken
  std::size_t oldest_ = 0;
  std::string atOnce_;  // lines gone out at once since the last taken line, before `held`
  std::size_t runStart_ = 0;
  std::size_t runEnd_ = 0;
};

// Splits the pieces on worker threads, a bounded number ahead of the writing, and writes their
// output in order on the calling thread.
class PieceCopy {
 public:
  PieceCopy(InputFile& input, OutputFile& output, std::vector<std::uint64_t> cuts, std::size_t held,
            HeldBackRules rules, PieceWork work)
      : input_(input),
        output_(output),
        cuts_(std::move(cuts)),
        pieces_(cuts_.size() - 1),
        held_(held),
        emptyLineWhileFilling_(rules.emptyLineWhileFilling),
        tag_(rules.passAtOnceTag),
        workers_(work.workers),
        longestPiece_(longestPiece(cuts_)),
        slots_(std::size_t{work.workers} + 2) {}

  PieceCopy(const PieceCopy&) = delete;
  PieceCopy& operator=(const PieceCopy&) = delete;
  ~PieceCopy() { stop(); }

  std::vector<std::string> run() {
    startWorkers();
    for (std::size_t piece = 0; piece < pieces_; ++piece) {
      Slot& slot = slotOf(piece);
      // No worker has taken the next piece in order: splitting it here beats waiting.
      std::size_t expected = piece;
      if (claimed_.compare_exchange_strong(expected, piece + 1)) {
        if (ownBytes_.size() == 0) ownBytes_ = PageBuffer(longestPiece_);
        splitPiece(piece, slot, ownBytes_);
      } else {
        slot.done.wait(false);
      }
      if (slot.failure) std::rethrow_exception(slot.failure);
      writeSlot(slot);
      slot.done.store(false);
      written_.fetch_add(1);
      written_.notify_all();
    }
    if (endsAtOnce_) fail("Input past end of file in " + input_.name());
    return std::vector<std::string>(lastTaken_.begin(), lastTaken_.end());
  }

 private:
  // A slot belongs to the thread that took its piece until `done`, then to the writer until
  // the piece is written; the atomics order those hand-overs.
  struct Slot {
    PieceLines lines;
    PageBuffer body{0};
    std::atomic<bool> done = false;
    std::exception_ptr failure;
  };

  static std::size_t longestPiece(const std::vector<std::uint64_t>& cuts) {
    std::uint64_t longest = 1;
    for (std::size_t k = 1; k < cuts.size(); ++k)
      longest = std::max(longest, cuts[k] - cuts[k - 1]);
    return static_cast<std::size_t>(longest);
  }

  Slot& slotOf(std::size_t piece) { return slots_[piece % slots_.size()]; }

  // A line end at most doubles its line's length, and a last line without one gains CR LF.
  static std::size_t bodyRoom(std::size_t length) { return 2 * length + kLineEnd.size(); }

  // A thread that cannot be started leaves its share to the others, the calling thread last.
  void startWorkers() {
    for (unsigned k = 0; k < workers_; ++k) {
      try {
        threads_.emplace_back([this] { work(); });
      } catch (const std::system_error&) {
        break;
      }
    }
  }

  void work() {
    PageBuffer bytes(0);
    try {
      bytes = PageBuffer(longestPiece_);
    } catch (const std::bad_alloc&) {
      return;
    }
    for (;;) {
      const std::size_t piece = claimed_.fetch_add(1);
      if (piece >= pieces_) return;
      // Room for the piece once the piece that had its slot is written.
      for (std::size_t written = written_.load(); piece >= written + slots_.size();
           written = written_.load()) {
        if (stopping_.load()) return;
        written_.wait(written);
      }
      if (stopping_.load()) return;
      Slot& slot = slotOf(piece);
      try {
        splitPiece(piece, slot, bytes);
      } catch (...) {
        slot.failure = std::current_exception();
      }
      slot.done.store(true);
      slot.done.notify_one();
    }
  }

  void splitPiece(std::size_t piece, Slot& slot, PageBuffer& bytes) {
    const std::uint64_t from = cuts_[piece];
    const std::size_t length = static_cast<std::size_t>(cuts_[piece + 1] - from);
    if (input_.readAt(from, bytes.data(), length) < length)
      fail("Input past end of file in " + input_.name());
    if (slot.body.size() < bodyRoom(length)) slot.body = PageBuffer(bodyRoom(longestPiece_));
    slot.lines = PieceLines{};
    PieceSplitter(bytes.data(), length, slot.body.data(), held_, tag_, slot.lines).run();
  }

  // The piece's first taken lines push out the last ones held before it: its lines that went
  // out at once go ahead of those, then its own body follows.
  void writeSlot(const Slot& slot) {
    const PieceLines& lines = slot.lines;
    front_.clear();
    for (std::size_t k = 0; k < lines.heads.size(); ++k) {
      front_ += lines.heads[k];
      if (taken_ + k < held_) {
        if (emptyLineWhileFilling_) front_ += kLineEnd;
        continue;
      }
      const std::uint64_t pushedOut = taken_ + k - held_;
      front_ += lastTaken_[static_cast<std::size_t>(pushedOut - (taken_ - lastTaken_.size()))];
      front_ += kLineEnd;
    }
    front_ += lines.rest;
    output_.write(front_);
    output_.writeThrough(std::string_view(slot.body.data(), lines.bodyLength));
    for (const std::string& text : lines.lastTaken) lastTaken_.push_back(text);
    taken_ += lines.taken;
    while (lastTaken_.size() > held_) lastTaken_.pop_front();
    endsAtOnce_ = lines.endsAtOnce;
  }

  // Wakes the threads that wait for room; each finishes the piece it is splitting.
  void stop() noexcept {
    stopping_.store(true);
    written_.fetch_add(slots_.size());
    written_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }

  InputFile& input_;
  OutputFile& output_;
  const std::vector<std::uint64_t> cuts_;
  const std::size_t pieces_;
  const std::size_t held_;
  const bool emptyLineWhileFilling_;
  const std::string_view tag_;
  const unsigned workers_;
  const std::size_t longestPiece_;

  std::atomic<std::size_t> claimed_ = 0;  // pieces taken by a thread to split
  std::atomic<std::size_t> written_ = 0;  // pieces written (past the last when stopping)
  std::atomic<bool> stopping_ = false;
  std::vector<Slot> slots_;  // the pieces in flight, piece k in slot k % size
  std::vector<std::thread> threads_;

  // The writer's own, touched only by the calling thread.
  PageBuffer ownBytes_{0};
  std::string front_;
  std::deque<std::string> lastTaken_;  // the last `held` taken lines written so far, oldest first
  std::uint64_t taken_ = 0;
  bool endsAtOnce_ = false;
};

}  // namespace

std::optional<PieceWork> pieceWorkFor(std::uint64_t bytes) {
  PieceWork work;
  work.workers = helperThreads();
  if (work.workers == 0 || bytes < kFewestPieces * work.pieceBytes) return std::nullopt;
  return work;
}

std::optional<std::vector<std::string>> copyAllButLastInPieces(InputFile& input,
                                                               std::uint64_t logicalEnd,
                                                               OutputFile& output, std::size_t held,
                                                               HeldBackRules rules,
                                                               PieceWork work) {
  if (rules.passAtOnceTag.empty() || rules.dropEmptyLines)
    fail("a copy in pieces needs a tag that passes at once and keeps empty lines");
  std::optional<std::vector<std::uint64_t>> cuts =
      findCuts(input, logicalEnd, rules.passAtOnceTag, work);
  if (!cuts) return std::nullopt;
  return PieceCopy(input, output, std::move(*cuts), held, rules, work).run();
}

std::vector<std::string> copyDrawingAllButLast(InputFile& input,
                                               std::optional<std::uint64_t> logicalEnd,
                                               OutputFile& output, std::size_t held,
                                               HeldBackRules rules) {
  if (!rules.passAtOnceTag.empty() && !rules.dropEmptyLines && pieceWorkFor(input.size())) {
    const std::uint64_t end = logicalEnd ? *logicalEnd : findLogicalEnd(input);
    if (std::optional<PieceWork> work = pieceWorkFor(end)) {
      if (std::optional<std::vector<std::string>> lines =
              copyAllButLastInPieces(input, end, output, held, rules, *work))
        return std::move(*lines);
    }
  }
  return copyAllButLast(input, 0, &output, held, rules);
}

}  // namespace keldrim
