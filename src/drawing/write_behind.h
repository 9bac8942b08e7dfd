#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/file_system.h"

namespace keldrim {

// Frames written while the next ones are built. The records go into one of two buffers; a
// thread of its own hands each full buffer to the output file, so that the system's share of
// the work (the copy into the file's pages) runs beside the building of the records. Bytes
// reach the file in the order they were put. A failure of the output is thrown on the next
// call that hands a buffer over, or by finish(). Without a thread (none could be started) the
// buffers are written on the caller's own.
class WriteBehind {
 public:
  explicit WriteBehind(OutputFile& output);
  WriteBehind(const WriteBehind&) = delete;
  WriteBehind& operator=(const WriteBehind&) = delete;
  // Reached without finish() only when a failure unwinds: what was put still goes to the
  // output, as far as it takes it, and nothing is reported.
  ~WriteBehind();

  // Room for `size` bytes (at most kMostRoom) in the current buffer, which is handed over
  // first if they would not fit. The room lasts until the next call; `commit` then takes how
  // many of its bytes were filled (at most `size`).
  char* room(std::size_t size) {
    if (size <= kMostRoom && used_ + size <= kCapacity) return buffers_[current_].data() + used_;
    return roomAfterHandOver(size);
  }
  void commit(std::size_t filled) { used_ += filled; }

  // Puts bytes of any length.
  void write(std::string_view bytes);

  // Hands over what is left, waits until all of it is in the output and ends the thread;
  // throws the Failure the output met, if any.
  void finish();

  static constexpr std::size_t kMostRoom = OutputFile::kBufferSize;

 private:
  // A buffer is handed over when the room asked for no longer fits, so it holds more than a
  // whole output buffer's worth and the output writes it straight from here.
  static constexpr std::size_t kCapacity = 2 * OutputFile::kBufferSize;

  char* roomAfterHandOver(std::size_t size);
  void handOver();
  void waitUntilWritten(std::unique_lock<std::mutex>& lock);
  void writeBehind();
  void stop() noexcept;

  OutputFile& output_;
  std::vector<char> buffers_[2];
  std::size_t current_ = 0;  // the buffer being filled
  std::size_t used_ = 0;     // its bytes put so far

  std::mutex mutex_;
  std::condition_variable handed_;   // a buffer was handed over, or the thread is to end
  std::condition_variable written_;  // the handed buffer is in the output
  std::string_view pending_;         // the bytes handed over and not yet written
  bool ending_ = false;
  std::exception_ptr failure_;  // what the output threw; nothing is written after it
  std::thread thread_;
};

}  // namespace keldrim
