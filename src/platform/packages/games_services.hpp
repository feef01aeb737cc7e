#pragma once

#include <string>
#include <vector>

#include "platform/core/log.hpp"

namespace skycar {

// The games-services client: leaderboard score submissions. There is no real service on the
// desktop, so submissions are kept and logged.
class GamesServices {
 public:
  struct Submission {
    std::string leaderboard_id;
    long long score;
  };

  explicit GamesServices(Log& log) : log_(log) {}
  virtual ~GamesServices() = default;

  virtual void submit_score(const std::string& leaderboard_id, long long score);
  const std::vector<Submission>& submissions() const { return submissions_; }

 private:
  Log& log_;
  std::vector<Submission> submissions_;
};

}  // namespace skycar
