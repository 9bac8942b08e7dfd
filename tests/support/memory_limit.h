#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>

#include "support/child_process.h"

namespace keldrim::testing {

// AddressSanitizer reserves far more address space than any limit a test would set, so tests
// that limit it cannot run in that build.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

// The address space this process uses now, in bytes.
inline long long addressSpaceInUse() {
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr) return -1;
  long long pages = -1;
  if (std::fscanf(statm, "%lld", &pages) != 1) pages = -1;
  std::fclose(statm);
  return pages < 0 ? -1 : pages * ::sysconf(_SC_PAGESIZE);
}

// Runs `body` in a child process whose address space may grow by at most `extra` bytes beyond
// what it uses at the start, and waits for it: the child's exit status, or 128 + the signal
// that ended it. `body` gives the child's exit status; an exception that leaves it ends the
// child with 124.
inline int runWithAddressSpaceLimit(long long extra, const std::function<int()>& body) {
  return runInChild([&] {
    const long long inUse = addressSpaceInUse();
    if (inUse < 0) return 125;
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(inUse + extra);
    if (::setrlimit(RLIMIT_AS, &limit) != 0) return 125;
    return body();
  });
}

// Runs `body` in a child process that has only about `left` bytes of memory to take: its address
// space is limited to what it uses at the start, the memory it already has but does not use is
// taken up, and `left` bytes of that are given back. Gives the child's status, as above.
inline int runWithMemoryLeft(long long left, const std::function<int()>& body) {
  return runWithAddressSpaceLimit(0, [&] {
    constexpr std::size_t kPiece = 16 * 1024;
    static void* held[1 << 16];  // room for 1 GB in pieces, without taking memory to hold them
    std::size_t count = 0;
    while (count < std::size(held) && (held[count] = std::malloc(kPiece)) != nullptr) ++count;
    for (long long given = 0; given < left && count > 0; given += kPiece) std::free(held[--count]);
    return body();
  });
}

}  // namespace keldrim::testing
