/*
 * Draws each character of the suffix independently from std::random_device.
 */
#include "platform/private_name.h"

#include <random>

namespace keldrim {

std::string randomNameSuffix() {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device source;
  // sizeof counts the closing zero byte: 37 - 2 = 35, the index of '9'.
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  std::string suffix;
  for (int i = 0; i < 10; ++i) suffix.push_back(kLetters[pick(source)]);
  return suffix;
}

}  // namespace keldrim
