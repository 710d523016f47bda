#include "solver/SearchBatch.h"

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace jelly {
namespace {

// Every job runs exactly once, whatever the threads, and on one thread the caller runs them all
// in order.
TEST(SearchBatchTest, RunsEveryJobOnce) {
  struct Batch {
    std::size_t jobs;
    std::size_t threads;
  };
  for (const Batch batch : {Batch{0, 4}, Batch{1, 4}, Batch{6, 1}, Batch{7, 3}, Batch{64, 4}}) {
    SCOPED_TRACE(std::to_string(batch.jobs) + " jobs on " + std::to_string(batch.threads));
    std::vector<std::atomic<int>> ran(batch.jobs);
    std::vector<std::size_t> order;
    const std::thread::id caller = std::this_thread::get_id();
    SearchBatch::Run(batch.jobs, batch.threads, [&](std::size_t k) {
      ++ran[k];
      if (batch.threads == 1) {
        EXPECT_EQ(std::this_thread::get_id(), caller);
        order.push_back(k);
      }
    });
    for (std::size_t k = 0; k < batch.jobs; ++k) {
      EXPECT_EQ(ran[k].load(), 1) << "job " << k;
    }
    if (batch.threads == 1) {
      for (std::size_t k = 0; k < order.size(); ++k) {
        EXPECT_EQ(order[k], k);
      }
    }
  }
}

// A job that throws ends the batch: no job is started after it, and the caller gets the
// exception once the jobs under way have finished.
TEST(SearchBatchTest, HandsBackAJobsException) {
  for (const std::size_t threads : {1u, 3u}) {
    SCOPED_TRACE(std::to_string(threads) + " threads");
    constexpr std::size_t kJobs = 100;
    std::atomic<std::size_t> ran{0};
    EXPECT_THROW(SearchBatch::Run(kJobs, threads,
                                  [&](std::size_t k) {
                                    ++ran;
                                    if (k == 2) {
                                      throw std::runtime_error("no room");
                                    }
                                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                                  }),
                 std::runtime_error);
    if (threads == 1) {
      EXPECT_EQ(ran.load(), 3u);
    } else {
      EXPECT_LT(ran.load(), kJobs);
    }
  }
}

}  // namespace
}  // namespace jelly
