/*
 * Draws random names and hands each to the caller's `make` until one succeeds, giving up after 100
 * that were taken.
 */
#include "platform/private_name.h"

#include <cerrno>
#include <random>

#include "platform/failure.h"
#include "platform/system_error_text.h"

namespace keldrim {

namespace {

std::string randomNameSuffix(std::random_device& source) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  // sizeof counts the closing null: 37 bytes for 36 characters, so the highest index is 35, the
  // digit 9, and the null is never drawn.
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  std::string suffix;
  for (int i = 0; i < 10; ++i) suffix.push_back(kLetters[pick(source)]);
  return suffix;
}

}  // namespace

std::string makeUnderFreshName(std::string_view prefix,
                               const std::function<int(const std::string&)>& make,
                               const std::string& cause) {
  std::random_device source;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = std::string(prefix) + randomNameSuffix(source);
    const int error = make(name);
    if (error == 0) return name;
    if (error != EEXIST) fail(cause + systemErrorText(error));
  }
  fail(cause + "every name tried exists");
}

}  // namespace keldrim
