#pragma once

#include <string>

#include "platform/failure.h"

namespace keldrim::testing {

// The cause of the Failure that `action` throws, or "<no failure>".
template <class Action>
std::string causeOf(Action action) {
  try {
    action();
  } catch (const Failure& failure) {
    return failure.cause();
  }
  return "<no failure>";
}

}  // namespace keldrim::testing
