/*
 * Lends out a stdio stream over a temporary file that the object owns and closes, so callers must
 * not close it.
 */
#pragma once

#include <cstdio>
#include <string>

namespace keldrim::testing {

// A temporary stream whose written bytes can be read back.
class CapturedStream {
 public:
  CapturedStream() : file_(std::tmpfile()) {}
  ~CapturedStream() { std::fclose(file_); }
  CapturedStream(const CapturedStream&) = delete;
  CapturedStream& operator=(const CapturedStream&) = delete;

  std::FILE* file() { return file_; }
  std::string text() {
    std::fflush(file_);
    std::rewind(file_);
    std::string text;
    // An int keeps byte 0xFF distinct from EOF; stopping at the end lets later writes append.
    for (int c = std::fgetc(file_); c != EOF; c = std::fgetc(file_)) text.push_back(char(c));
    return text;
  }

 private:
  std::FILE* file_;
};

}  // namespace keldrim::testing
