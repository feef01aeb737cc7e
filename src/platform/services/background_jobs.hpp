#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace skycar {

// Runs work on a few worker threads and hands each result to the main thread in poll(), so a
// result never changes in the middle of a frame. Work belongs to an owner held by weak
// pointer: work whose owner is gone is not started, is told to stop, and is never delivered.
class BackgroundJobs {
 public:
  // Asked by running work at least every few tens of milliseconds; true means stop now.
  using StopCheck = std::function<bool()>;

  explicit BackgroundJobs(int worker_count = 1);
  // Queued work is dropped; running work is asked to stop and waited for.
  ~BackgroundJobs();
  BackgroundJobs(const BackgroundJobs&) = delete;
  BackgroundJobs& operator=(const BackgroundJobs&) = delete;

  // Runs work(stop) on a worker; deliver(owner, result) follows at a later poll().
  template <class Owner, class Result>
  void run(const std::shared_ptr<Owner>& owner, std::function<Result(const StopCheck&)> work,
           std::function<void(Owner&, Result&&)> deliver) {
    std::weak_ptr<Owner> weak = owner;
    auto job = std::make_shared<Job>();
    job->wanted = [weak] { return !weak.expired(); };
    job->work = [job_ = job.get(), weak, work = std::move(work),
                 deliver = std::move(deliver)](const StopCheck& stop) mutable {
      auto result = std::make_shared<Result>(work(stop));
      job_->deliver = [weak, result, deliver = std::move(deliver)] {
        if (auto target = weak.lock()) deliver(*target, std::move(*result));
      };
    };
    enqueue(std::move(job));
  }

  // Delivers at the next poll() without a worker: for requests refused before they start.
  template <class Owner>
  void finish(const std::shared_ptr<Owner>& owner, std::function<void(Owner&)> deliver) {
    std::weak_ptr<Owner> weak = owner;
    auto job = std::make_shared<Job>();
    job->deliver = [weak, deliver = std::move(deliver)] {
      if (auto target = weak.lock()) deliver(*target);
    };
    std::lock_guard lock(mutex_);
    ++in_flight_;
    done_.push_back(std::move(job));
  }

  // Runs the deliveries of work finished since the last poll, in the order it finished.
  void poll();

  // Work submitted and not yet delivered (or dropped).
  std::size_t in_flight() const;

 private:
  struct Job {
    std::function<bool()> wanted;
    std::function<void(const StopCheck&)> work;
    std::function<void()> deliver;
  };

  void enqueue(std::shared_ptr<Job> job);
  void work_loop();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<Job>> queue_;
  std::vector<std::shared_ptr<Job>> done_;  // finished, in the order they finished
  std::size_t in_flight_ = 0;
  std::atomic<bool> stopping_{false};
  std::vector<std::thread> workers_;
};

}  // namespace skycar
