/*
 * Checks that the processor count and the helper thread count drawn from it follow the calling
 * thread's affinity mask as it changes. An inner scope narrows the mask to one processor, and both
 * counts are compared again once leaving it has put the old mask back.
 */
#include "platform/processors.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>

#include "drawing/helper_threads.h"

namespace keldrim::testing {
namespace {

// Binds the calling thread to its first allowed processor, and back when it goes.
class BoundToOneProcessor {
 public:
  BoundToOneProcessor() {
    CPU_ZERO(&saved_);
    bound_ = ::sched_getaffinity(0, sizeof saved_, &saved_) == 0;
    for (int cpu = 0; bound_ && cpu < CPU_SETSIZE; ++cpu) {
      if (!CPU_ISSET(cpu, &saved_)) continue;
      cpu_set_t one;
      CPU_ZERO(&one);
      CPU_SET(cpu, &one);
      bound_ = ::sched_setaffinity(0, sizeof one, &one) == 0;
      return;
    }
    // Reached when the mask could not be read or holds no processor; the destructor then restores
    // nothing.
    bound_ = false;
  }
  ~BoundToOneProcessor() {
    if (bound_) ::sched_setaffinity(0, sizeof saved_, &saved_);
  }
  BoundToOneProcessor(const BoundToOneProcessor&) = delete;
  BoundToOneProcessor& operator=(const BoundToOneProcessor&) = delete;
  bool bound() const { return bound_; }

 private:
  cpu_set_t saved_;
  bool bound_ = false;
};

TEST(Processors, AProcessBoundToOneProcessorStartsNoHelperThreads) {
  const unsigned before = usableProcessors();
  EXPECT_GE(before, 1u);
  {
    BoundToOneProcessor one;
    if (!one.bound()) GTEST_SKIP() << "this system does not let the test bind itself";
    EXPECT_EQ(usableProcessors(), 1u);
    EXPECT_EQ(helperThreads(), 0u);
  }
  EXPECT_EQ(usableProcessors(), before);
  // One helper fewer than the processors, up to 5: 4 processors give 3, 16 give 5.
  EXPECT_EQ(helperThreads(), before < 2 ? 0u : std::min(before - 1, 5u));
}

}  // namespace
}  // namespace keldrim::testing
