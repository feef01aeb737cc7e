#include <gtest/gtest.h>

#include "platform/packages/games_services.hpp"

namespace skycar {
namespace {

TEST(GamesServicesTest, KeepsAndLogsSubmissionsInOrder) {
  Log log;
  auto sink = std::make_shared<CapturingSink>();
  log.add_sink(sink);
  GamesServices services(log);
  services.submit_score("board-1", 10);
  services.submit_score("board-1", 11);
  // Stops the test here if an entry is missing, since the next line indexes the second.
  ASSERT_EQ(services.submissions().size(), 2u);
  EXPECT_EQ(services.submissions()[1].score, 11);
  EXPECT_TRUE(sink->contains("Leaderboard board-1: score 10 submitted"));
}

// The main menu submits a score on every visit: a game left running keeps only the latest.
TEST(GamesServicesTest, KeepsOnlyTheLatestSubmissions) {
  Log log;
  GamesServices services(log);
  for (int score = 0; score < 5000; ++score) services.submit_score("board-1", score);
  ASSERT_LE(services.submissions().size(), RecentList<int>::kDefaultLimit);
  EXPECT_EQ(services.submissions().back().score, 4999);
}

}  // namespace
}  // namespace skycar
