/*
 * Owns one block of raw memory aligned to 4096 bytes; a move hands it on and leaves the source
 * empty, with null and size 0.
 */
#include <new>
#include <utility>

#include "platform/file_system.h"

namespace keldrim {

namespace {
constexpr std::align_val_t kPageAlignment{4096};
}  // namespace

PageBuffer::PageBuffer(std::size_t size)
    : data_(static_cast<char*>(::operator new(size, kPageAlignment))), size_(size) {}

PageBuffer::PageBuffer(PageBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

PageBuffer& PageBuffer::operator=(PageBuffer&& other) noexcept {
  if (this != &other) {
    // Memory from the aligned operator new must be freed by the delete given the same alignment.
    if (data_ != nullptr) ::operator delete(data_, kPageAlignment);
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

PageBuffer::~PageBuffer() {
  if (data_ != nullptr) ::operator delete(data_, kPageAlignment);
}

}  // namespace keldrim
