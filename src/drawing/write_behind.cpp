#include "drawing/write_behind.h"

#include <algorithm>
#include <cstring>
#include <system_error>
#include <utility>

#include "platform/failure.h"

namespace keldrim {

WriteBehind::WriteBehind(OutputFile& output) : output_(output) {
  for (std::vector<char>& buffer : buffers_) buffer.resize(kCapacity);
  try {
    thread_ = std::thread([this] { writeBehind(); });
  } catch (const std::system_error&) {
    // No thread to be had: the buffers are written where they are handed over.
  }
}

WriteBehind::~WriteBehind() {
  try {
    handOver();
  } catch (...) {
    // The failure that unwinds is the one to report.
  }
  stop();
}

char* WriteBehind::roomAfterHandOver(std::size_t size) {
  if (size > kMostRoom)
    fail("cannot write " + output_.name() + ": " + std::to_string(size) +
         " bytes asked for at once, more than a frame buffer holds");
  handOver();
  return buffers_[current_].data();
}

void WriteBehind::write(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t part = std::min(bytes.size(), kMostRoom);
    std::memcpy(room(part), bytes.data(), part);
    commit(part);
    bytes.remove_prefix(part);
  }
}

void WriteBehind::finish() {
  handOver();
  std::unique_lock lock(mutex_);
  waitUntilWritten(lock);
  lock.unlock();
  stop();
}

// The other buffer is free once the bytes handed before it are written; then this one goes
// over and the other is filled.
void WriteBehind::handOver() {
  if (used_ == 0) return;
  const std::string_view bytes(buffers_[current_].data(), used_);
  std::unique_lock lock(mutex_);
  waitUntilWritten(lock);
  if (thread_.joinable()) {
    pending_ = bytes;
    handed_.notify_one();
  } else {
    lock.unlock();
    output_.write(bytes);
  }
  current_ = 1 - current_;
  used_ = 0;
}

void WriteBehind::waitUntilWritten(std::unique_lock<std::mutex>& lock) {
  written_.wait(lock, [this] { return pending_.empty(); });
  if (failure_) std::rethrow_exception(failure_);
}

// The thread: writes each buffer handed over, until it is told to end with none pending.
void WriteBehind::writeBehind() {
  std::unique_lock lock(mutex_);
  for (;;) {
    handed_.wait(lock, [this] { return !pending_.empty() || ending_; });
    if (pending_.empty()) return;
    const std::string_view bytes = pending_;
    if (!failure_) {
      lock.unlock();
      std::exception_ptr failure;
      try {
        output_.write(bytes);
      } catch (...) {
        failure = std::current_exception();
      }
      lock.lock();
      failure_ = failure;
    }
    pending_ = {};
    written_.notify_one();
  }
}

void WriteBehind::stop() noexcept {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
  }
  handed_.notify_one();
  thread_.join();
}

}  // namespace keldrim
