/*
 * Shares numbered jobs out between the calling thread and its helpers through one atomic counter,
 * and passes on the first failure after joining them.
 */
#include "solver/SearchBatch.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace jelly {

void SearchBatch::Run(std::size_t jobs, std::size_t threads,
                      const std::function<void(std::size_t)>& job) {
  std::atomic<std::size_t> next{0};
  std::mutex failed;
  std::exception_ptr failure;
  const auto work = [&] {
    for (std::size_t index = next++; index < jobs; index = next++) {
      try {
        job(index);
      } catch (...) {
        const std::lock_guard lock(failed);
        if (!failure) {
          failure = std::current_exception();
        }
        // Moves the counter to the end, so no further job starts while those running finish.
        next = jobs;
      }
    }
  };
  std::vector<std::thread> helpers;
  // Counts from 1 because the caller works too: 4 threads and 3 jobs make 2 helpers.
  for (std::size_t k = 1; k < std::min(threads, jobs); ++k) {
    try {
      helpers.emplace_back(work);
    } catch (const std::system_error&) {
      // The system would not start another thread: the batch goes on with fewer.
      break;
    }
  }
  work();
  for (std::thread& helper : helpers) {
    helper.join();
  }
  if (failure) {
    std::rethrow_exception(failure);
  }
}

}  // namespace jelly
