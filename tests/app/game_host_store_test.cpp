// The game host's care of the saved game: what changes in a frame is saved at its end, an
// unwritable store is told to the player once, leaving the game always flushes safely, and a
// second copy of the game on the same data folder is refused.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <thread>

#include "app/game_host.hpp"
#include "app/run_modes.hpp"
#include "app/script_runner.hpp"
#include "platform/services/settings_paths.hpp"
#include "platform/services/sqlite_settings_store.hpp"
#include "platform/ui/text.hpp"
#include "services/faulty_disk.hpp"
#include "services/foreign_lock.hpp"
#include "support/scratch_dir.hpp"

namespace skycar {
namespace {

using Fault = testing::FaultyDisk::Fault;

class GameHostStoreTest : public ::testing::Test {
 protected:
  GameHostStoreTest() {
    options_.headless = true;
    options_.data_dir = dir_.path();
  }
  std::unique_ptr<GameHost> start() {
    auto host = std::make_unique<GameHost>(options_, GameHost::Front::Headless);
    host->world().log().add_sink(sink_);
    host->start();
    return host;
  }
  // What another reader of the file finds.
  int saved_int(const char* key) {
    Log log;
    return SqliteSettingsStore::open(settings_file(dir_.path()), log)->get_int(key, -1);
  }
  void frames(GameHost& host, int n) {
    for (int i = 0; i < n; ++i) host.frame(options_.dt);
  }

  testing::ScratchDir dir_;
  Options options_;
  std::shared_ptr<CapturingSink> sink_ = std::make_shared<CapturingSink>();
};

TEST_F(GameHostStoreTest, AWriteWithoutAFlushIsSavedAtTheEndOfItsFrame) {
  auto host = start();
  frames(*host, 1);
  host->store().set_int("Sound", 0);
  host->store().set_int("coins", 300);
  EXPECT_EQ(saved_int("Sound"), -1);
  frames(*host, 1);
  EXPECT_EQ(saved_int("Sound"), 0);
  EXPECT_EQ(saved_int("coins"), 300);
}

TEST_F(GameHostStoreTest, ThePlayerIsToldOnceWhenProgressCannotBeSavedAndSavingGoesOnTrying) {
  testing::FaultyDisk disk(Fault::Full);
  auto host = start();
  host->store().set_int("coins", 300);
  frames(*host, 1);
  GameObject* notice = host->world().find_object("saveProblemText");
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->get_component<ui::Text>()->text(),
            "Progress cannot be saved: the disk is full");
  EXPECT_TRUE(notice->active_in_hierarchy());
  host->store().set_int("coins", 400);
  frames(*host, 60);
  auto told = std::count_if(sink_->lines().begin(), sink_->lines().end(), [](const LogLine& l) {
    return l.text.find("Progress cannot be saved") != std::string::npos;
  });
  EXPECT_EQ(told, 1);

  disk.set(Fault::None);
  frames(*host, 40);  // the next try comes within half a second
  EXPECT_EQ(saved_int("coins"), 400);
  frames(*host, 6 * 60);
  EXPECT_FALSE(notice->active_in_hierarchy());
}

class LeavingWithAFailingStore : public GameHostStoreTest,
                                 public ::testing::WithParamInterface<Fault> {};

// The last flush fails and reports it; the log it reports to must still be there.
TEST_P(LeavingWithAFailingStore, ReportsTheFailedLastSaveAndEndsCleanly) {
  start();  // a game played before made the file
  testing::FaultyDisk disk(GetParam());
  {
    auto host = start();
    host->store().set_int("coins", 5);
  }
  EXPECT_TRUE(sink_->contains("Could not save settings to"));
}

INSTANTIATE_TEST_SUITE_P(Faults, LeavingWithAFailingStore,
                         ::testing::Values(Fault::ReadOnlyFile, Fault::ReadOnlyFolder,
                                           Fault::Full));

// Another program holds the file while the game starts and the player earns a reward; the
// file's balance and progress are kept, with the reward on top.
TEST_F(GameHostStoreTest, ARewardEarnedWhileTheFileIsLockedGoesOnTheFilesBalance) {
  {
    auto earlier = start();
    earlier->store().set_int("coins", 5000);
    earlier->store().set_int("levelUnlock", 10);
  }
  auto lock = std::make_unique<testing::ForeignLock>(settings_file(dir_.path()), "BEGIN EXCLUSIVE");
  auto host = start();
  frames(*host, 2);
  SettingsStore& store = host->store();
  store.set_int("coins", store.get_int("coins", 0) + 500);
  store.set_int("levelUnlock", store.get_int("levelUnlock", 1) + 1);
  frames(*host, 2);
  lock.reset();
  frames(*host, 40);  // the next try comes within half a second
  EXPECT_EQ(saved_int("coins"), 5500);
  EXPECT_EQ(saved_int("levelUnlock"), 10);
}

// A reader keeps the file busy as the game ends: the last save waits a little, then says it
// failed (a line, the notice, and a failing exit status) instead of leaving quietly.
TEST_F(GameHostStoreTest, ALastSaveThatAReaderBlocksIsWaitedForAndOtherwiseReported) {
  start();
  auto reader = std::make_unique<testing::ForeignLock>(settings_file(dir_.path()),
                                                       "BEGIN; SELECT count(*) FROM settings");
  {
    auto host = start();
    host->store().set_int("coins", 777);
    frames(*host, 1);
    EXPECT_FALSE(host->save_at_exit());
    EXPECT_EQ(after_last_save(*host, 0), kNotSavedExit);
    EXPECT_TRUE(
        sink_->contains("Progress cannot be saved: another program keeps the save file busy"));
    GameObject* notice = host->world().find_object("saveProblemText");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->active_in_hierarchy());
    reader.reset();
  }
  EXPECT_EQ(saved_int("coins"), 777);

  reader = std::make_unique<testing::ForeignLock>(settings_file(dir_.path()),
                                                  "BEGIN; SELECT count(*) FROM settings");
  auto host = start();
  host->store().set_int("coins", 778);
  frames(*host, 1);
  std::thread release([&reader] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    reader->release();
  });
  EXPECT_TRUE(host->save_at_exit());
  release.join();
  EXPECT_EQ(saved_int("coins"), 778);
}

// SIGTERM and SIGINT stop a script through the normal exit: the process lives on to save.
TEST_F(GameHostStoreTest, QuitSignalsEndTheGameThroughItsNormalExit) {
  for (int signal : {SIGTERM, SIGINT}) {
    auto host = start();
    std::ostringstream out;
    ScriptRunner runner(*host, out);
    std::istringstream script("set-store coins int " + std::to_string(signal) + "\nwait 3600\n");
    std::thread sender([signal] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      ::kill(::getpid(), signal);
    });
    const int code = runner.run(script);
    sender.join();
    EXPECT_EQ(code, 128 + signal) << out.str();
    EXPECT_NE(out.str().find("STOPPED line 2: stopped by SIG"), std::string::npos) << out.str();
    EXPECT_EQ(after_last_save(*host, code), 128 + signal);
    EXPECT_EQ(saved_int("coins"), signal);
  }
}

TEST_F(GameHostStoreTest, ASecondCopyOnTheSameDataFolderIsRefused) {
  {
    auto first = start();
    try {
      GameHost second(options_, GameHost::Front::Headless);
      ADD_FAILURE() << "a second copy started";
    } catch (const GameAlreadyRunning& e) {
      EXPECT_NE(
          std::string(e.what()).find("already running on the data folder " + dir_.path().string()),
          std::string::npos)
          << e.what();
    }
    first->store().set_int("coins", 7);
  }
  EXPECT_EQ(saved_int("coins"), 7);  // the refused copy wrote nothing over it
  EXPECT_NO_THROW(start());
}

}  // namespace
}  // namespace skycar
