/*
 * Appends each score, repeats included, to an in-memory list in call order and logs it.
 */
#include "platform/packages/games_services.hpp"

namespace skycar {

void GamesServices::submit_score(const std::string& leaderboard_id, long long score) {
  submissions_.push_back({leaderboard_id, score});
  log_.info("Leaderboard " + leaderboard_id + ": score " + std::to_string(score) + " submitted");
}

}  // namespace skycar
