/*
 * Moves submitted work from `queue_` through a worker to `done_`, where `poll` picks it up. One
 * mutex guards both lists and the in-flight count, but is not held while work or deliveries run.
 */
#include "platform/services/background_jobs.hpp"

#include <algorithm>

namespace skycar {

BackgroundJobs::BackgroundJobs(int worker_count) {
  for (int i = 0; i < std::max(1, worker_count); ++i) {
    workers_.emplace_back([this] { work_loop(); });
  }
}

BackgroundJobs::~BackgroundJobs() {
  {
    // Taken so that no worker can miss the wake-up between testing the flag and falling asleep.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& worker : workers_) worker.join();
}

void BackgroundJobs::enqueue(std::shared_ptr<Job> job) {
  std::lock_guard lock(mutex_);
  ++in_flight_;
  queue_.push_back(std::move(job));
  wake_.notify_one();
}

void BackgroundJobs::poll() {
  std::vector<std::shared_ptr<Job>> done;
  {
    std::lock_guard lock(mutex_);
    done.swap(done_);
    in_flight_ -= done.size();
  }
  // Delivered outside the lock, since a delivery may submit new work, which locks the same mutex.
  for (auto& job : done) job->deliver();
}

std::size_t BackgroundJobs::in_flight() const {
  std::lock_guard lock(mutex_);
  return in_flight_;
}

void BackgroundJobs::work_loop() {
  for (;;) {
    std::shared_ptr<Job> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      // Tested before the queue, so waiting jobs are abandoned at shutdown.
      if (stopping_) return;
      job = std::move(queue_.front());
      queue_.pop_front();
      if (!job->wanted()) {  // its owner went while it waited
        --in_flight_;
        continue;
      }
    }
    job->work([&] { return stopping_.load() || !job->wanted(); });
    std::lock_guard lock(mutex_);
    done_.push_back(std::move(job));
  }
}

}  // namespace skycar
