/*
 * Checks how long a notice stays visible, on which clock, and what ends its wait. Time passes only
 * through frames(), at 60 frames a second.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "platform/ui/notice_panel.hpp"

namespace skycar::ui {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// The world is declared first because the initializers of menu and panel use it.
struct NoticeTest : ::testing::Test {
  World w;
  GameObject& menu = w.create_object("WatchVideoStore");
  GameObject& panel = w.create_object("NoInternetConnect");

  NoticeTest() { panel.set_active(false); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) w.step(kFrame);
  }
};

TEST_F(NoticeTest, HidesAfterTwoSecondsOfRealTimeEvenWithTheGameClockStopped) {
  w.time().set_time_scale(0.f);
  NoticePanel::on(menu).show_for(panel);
  EXPECT_TRUE(panel.active_self());
  // One frame short of 2 s, so the next one must hide the panel.
  frames(119);
  EXPECT_TRUE(panel.active_self());
  frames(1);
  EXPECT_FALSE(panel.active_self());
}

TEST_F(NoticeTest, OverlappingNoticesEachHideWhenTheirOwnTimeIsUp) {
  NoticePanel& notice = NoticePanel::on(menu);
  notice.show_for(panel);
  frames(60);
  notice.show_for(panel);
  frames(60);  // the first one's 2 s are up
  EXPECT_FALSE(panel.active_self());
  // Shown again by hand, as otherwise the second hide couldn't be seen.
  panel.set_active(true);
  frames(60);  // and the second one's
  EXPECT_FALSE(panel.active_self());
}

TEST_F(NoticeTest, ScaledClockWaitsForGameTime) {
  NoticePanel& notice = NoticePanel::on(menu);
  notice.clock = NoticeClock::Scaled;
  w.time().set_time_scale(0.f);
  notice.show_for(panel, 1.f);
  // Two real seconds, but no game time.
  frames(120);
  EXPECT_TRUE(panel.active_self());
  w.time().set_time_scale(1.f);
  frames(60);
  EXPECT_FALSE(panel.active_self());
}

TEST_F(NoticeTest, TheWaitEndsWithItsOwner) {
  NoticePanel::on(menu).show_for(panel);
  w.destroy(menu);
  // 2.5 s is past the usual end, yet nothing hides the panel.
  frames(150);
  EXPECT_TRUE(panel.active_self());
}

}  // namespace
}  // namespace skycar::ui
