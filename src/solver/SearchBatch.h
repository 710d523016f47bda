#pragma once

#include <cstddef>
#include <functional>

namespace jelly {

// Independent jobs (searches, or reports made of searches) run side by side, each whole on one
// thread, up to `threads` at once, started in the order given. Small searches gain little from
// threads within one search: each thread builds a world of the level and replays the stages it
// takes over, and a narrow search leaves them waiting for stages to take. Side by side, every
// thread plays a search of its own on a world of its own and waits for no one.
class SearchBatch {
 public:
  // Calls job(0) to job(jobs - 1), on the calling thread and up to `threads` - 1 more (fewer
  // where the system starts no more). The first exception a job throws is thrown again here
  // once every job has ended; the jobs not yet started then are skipped.
  static void Run(std::size_t jobs, std::size_t threads,
                  const std::function<void(std::size_t)>& job);
};

}  // namespace jelly
