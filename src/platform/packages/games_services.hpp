#pragma once

#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/core/recent_list.hpp"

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
  // The scores submitted, oldest first: the latest RecentList::kDefaultLimit of them.
  const std::vector<Submission>& submissions() const { return submissions_.items(); }

 private:
  Log& log_;
  RecentList<Submission> submissions_;
};

}  // namespace skycar
