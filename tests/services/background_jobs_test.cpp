/*
 * Checks that BackgroundJobs runs work on worker threads but hands results over only when the
 * owner calls poll(). A job is tied to a shared_ptr target that it does not keep alive: once the
 * target is gone, running work is told to stop, queued work is skipped and nothing is delivered.
 * The tests use atomics to hold jobs at known points, since the outcome depends on what is running
 * and what is still queued. drain() plays the part of the frame loop.
 */
#include "platform/services/background_jobs.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace skycar {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

struct Target {
  std::vector<int> got;
};

// Polls like the frame loop until nothing is in flight, with a guard against a hang.
void drain(BackgroundJobs& jobs) {
  auto give_up = Clock::now() + 10s;
  while (jobs.in_flight() > 0 && Clock::now() < give_up) {
    jobs.poll();
    std::this_thread::sleep_for(1ms);
  }
  // In a helper, ASSERT_EQ only returns from the helper, so a caller carries on after a timeout,
  // though the test is marked failed.
  ASSERT_EQ(jobs.in_flight(), 0u);
}

// Builds a job that ignores the stop check and finishes at once with the given value.
std::function<int(const BackgroundJobs::StopCheck&)> returns(int value) {
  return [value](const BackgroundJobs::StopCheck&) { return value; };
}

void record(Target& target, int&& value) {
  target.got.push_back(value);
}

TEST(BackgroundJobs, ResultsArriveOnlyInPollInTheOrderTheyFinished) {
  // With a single worker the second job has to wait behind the first, which makes the order of
  // completion predictable.
  BackgroundJobs jobs(1);
  auto target = std::make_shared<Target>();
  std::atomic<bool> go{false}, ran{false};
  jobs.run<Target, int>(
      target,
      [&](const auto&) {
        while (!go) std::this_thread::sleep_for(1ms);  // finishes after the refused one
        ran = true;
        return 1;
      },
      record);
  jobs.run<Target, int>(target, returns(2), record);
  // Needs no worker and counts as finished at once, so its 0 comes before the results of both
  // jobs, although they were queued earlier.
  jobs.finish<Target>(target, [](Target& t) { t.got.push_back(0); });
  go = true;
  while (!ran) std::this_thread::sleep_for(1ms);
  // Gives the worker time to complete the second job too; even finished results must stay out of
  // the target until poll().
  std::this_thread::sleep_for(50ms);
  EXPECT_TRUE(target->got.empty());  // nothing is handed over between polls
  drain(jobs);
  EXPECT_EQ(target->got, (std::vector<int>{0, 1, 2}));
}

TEST(BackgroundJobs, WorkOfAGoneOwnerIsSkippedStoppedAndNeverDelivered) {
  BackgroundJobs jobs(1);
  auto blocker = std::make_shared<Target>();
  std::atomic<bool> started{false};
  std::atomic<bool> saw_stop{false};
  jobs.run<Target, int>(
      blocker,
      [&](const BackgroundJobs::StopCheck& stop) {
        started = true;
        while (!stop()) std::this_thread::sleep_for(1ms);
        saw_stop = true;
        return 1;
      },
      record);
  std::atomic<bool> queued_ran{false};
  auto queued = std::make_shared<Target>();
  jobs.run<Target, int>(
      queued,
      [&](const auto&) {
        queued_ran = true;
        return 2;
      },
      record);
  while (!started) std::this_thread::sleep_for(1ms);
  // The queued job's owner goes first, while the blocker still holds the only worker. In the other
  // order the worker could become free and start the queued job while its owner was alive.
  queued.reset();
  // A weak_ptr taken before the reset shows afterwards that neither the job nor the queue kept the
  // target alive.
  std::weak_ptr<Target> watch = blocker;
  blocker.reset();
  drain(jobs);
  EXPECT_TRUE(saw_stop);
  EXPECT_FALSE(queued_ran);
  EXPECT_TRUE(watch.expired());
}

TEST(BackgroundJobs, SeveralWorkersRunAtOnce) {
  BackgroundJobs jobs(3);
  auto target = std::make_shared<Target>();
  std::atomic<int> running{0};
  std::atomic<int> most{0};
  for (int i = 0; i < 3; ++i) {
    jobs.run<Target, int>(
        target,
        [&](const auto&) {
          int now = ++running;
          most = std::max(most.load(), now);
          // Each job waits for three to overlap, which a smaller pool cannot reach: with one
          // worker the peak stays at 1 and the wait ends after 2 s instead of hanging.
          auto until = Clock::now() + 2s;
          while (most < 3 && Clock::now() < until) std::this_thread::sleep_for(1ms);
          --running;
          return now;
        },
        record);
  }
  drain(jobs);
  EXPECT_EQ(most, 3);
  EXPECT_EQ(target->got.size(), 3u);
}

TEST(BackgroundJobs, DestructionStopsRunningWorkAndDropsTheQueue) {
  auto target = std::make_shared<Target>();
  std::atomic<bool> started{false};
  std::atomic<bool> queued_ran{false};
  auto begun = Clock::now();
  {
    // The inner scope sets the moment of destruction: leaving it runs the destructor while one job
    // is looping and the other is still queued.
    BackgroundJobs jobs(1);
    jobs.run<Target, int>(
        target,
        [&](const BackgroundJobs::StopCheck& stop) {
          started = true;
          while (!stop()) std::this_thread::sleep_for(1ms);
          return 1;
        },
        record);
    jobs.run<Target, int>(
        target,
        [&](const auto&) {
          queued_ran = true;
          return 2;
        },
        record);
    while (!started) std::this_thread::sleep_for(1ms);
    // Taken again just before the scope ends, so the limit below covers the destructor and not the
    // thread start-up.
    begun = Clock::now();
  }
  EXPECT_LT(Clock::now() - begun, 1s);
  EXPECT_FALSE(queued_ran);
  // The target is still alive here, so the empty list means that the results were dropped with the
  // jobs object, not that their owner was gone.
  EXPECT_TRUE(target->got.empty());
}

}  // namespace
}  // namespace skycar
