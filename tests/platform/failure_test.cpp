#include "platform/failure.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <system_error>

namespace keldrim::testing {
namespace {

// Every trap ends every exception in its report, with a cause of one of these kinds.
TEST(CurrentCause, NamesWhateverWasThrown) {
  struct Case {
    std::function<void()> thrower;
    std::string cause;
  };
  const Case cases[] = {
      {[] { fail("cannot open DRAW.TFX: no such file"); }, "cannot open DRAW.TFX: no such file"},
      {[] { throw std::bad_alloc(); }, "out of memory"},
      {[] { throw std::system_error(std::make_error_code(std::errc::io_error), "copy"); },
       "copy: " + std::make_error_code(std::errc::io_error).message()},
      {[] { throw 7; }, "unknown failure"},
  };
  for (const Case& c : cases) {
    try {
      c.thrower();
      ADD_FAILURE() << "nothing thrown for " << c.cause;
    } catch (...) {
      EXPECT_EQ(std::string(currentCause()), c.cause);
    }
  }
}

}  // namespace
}  // namespace keldrim::testing
