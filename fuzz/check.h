#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace keldrim::fuzz {

// An invariant of the program that the input broke: said on standard error, then a crash, so
// that the fuzzer keeps the input.
inline void check(bool holds, std::string_view invariant) {
  if (holds) return;
  std::fprintf(stderr, "invariant broken: %.*s\n", static_cast<int>(invariant.size()),
               invariant.data());
  std::abort();
}

}  // namespace keldrim::fuzz
