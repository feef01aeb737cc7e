/*
 * Feeds small text scripts to the script runner and checks the exit code it returns and the text
 * it prints. Code 0 means the script passed, 1 that an expectation failed, 2 that a command could
 * not be understood. Most tests go through run_script; the log test builds its own host and
 * runner, because it must write log lines first and run two scripts on one runner. Tests that name
 * a data folder use it to carry stored values from one run to the next.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/game_host.hpp"
#include "app/script_runner.hpp"
#include "run_script.hpp"
#include "support/scratch_dir.hpp"

namespace skycar {
namespace {

using testing::run_script;
using testing::RunResult;

TEST(ScriptRunner, ExitCodesAndMessages) {
  struct Case {
    const char* script;
    int code;
    const char* output;
  };
  // Comments and blank lines do nothing yet still count as lines. A key that was never set matches
  // an empty expected value, and 0.5004 passes for a stored 0.5, so numbers are compared with some
  // tolerance.
  for (auto c : {
           Case{"# comment\n\nexpect-scene SplashScene\n", 0, "script ok"},
           Case{"frames 2\nexpect-scene MainMenu\n", 1,
                "FAIL line 2: expected scene MainMenu, saw SplashScene"},
           Case{"jump 3\n", 2, "unknown command 'jump'"},
           Case{"frames\n", 2, "usage: frames N"},
           Case{"expect NoSuchClass.Level 1\n", 2, "unknown class 'NoSuchClass'"},
           Case{"set-store coins int 5\nexpect-store coins 5\nexpect-store gone \n", 0,
                "script ok"},
           Case{"set-store name text hello world\nexpect-store name hello world\n", 0, "script ok"},
           Case{"set-store f float 0.5\nexpect-store f 0.5004\n", 0, "script ok"},
           Case{"expect-timescale 1\nexpect-timescale 0.0001\n", 1, "FAIL line 2"},
           Case{"network offline\nnetwork sideways\n", 2, "usage: network"},
       }) {
    RunResult r = run_script(c.script);
    EXPECT_EQ(r.code, c.code) << c.script << r.output;
    // A substring search, because the output also echoes the commands that ran.
    EXPECT_NE(r.output.find(c.output), std::string::npos) << c.script << r.output;
  }
}

TEST(ScriptRunner, EchoesEachCommand) {
  RunResult r = run_script("frames 1\n# skipped\nexpect-scene SplashScene\n");
  EXPECT_EQ(r.output, "frames 1\nexpect-scene SplashScene\nscript ok\n");
}

TEST(ScriptRunner, LogExpectationsMoveForward) {
  Options o;
  o.headless = true;
  GameHost host(o, GameHost::Front::Headless);
  std::ostringstream out;
  ScriptRunner runner(host, out);
  host.world().log().info("first line");
  host.world().log().info("second line");
  // A match moves the search position past it, so by the third command "first line" lies behind
  // and expect-no-log passes.
  std::istringstream ok("expect-log first\nexpect-log second\nexpect-no-log first\n");
  EXPECT_EQ(runner.run(ok), 0) << out.str();
  // The position belongs to the runner and outlasts a call to run, so a fresh script on the same
  // runner cannot find "first line" again.
  std::istringstream again("expect-log first\n");
  EXPECT_EQ(runner.run(again), 1);
}

TEST(ScriptRunner, StorePersistsAcrossRunsInOneDataDir) {
  testing::ScratchDir dir;
  Options o;
  o.data_dir = dir.path();
  EXPECT_EQ(run_script("set-store level int 7\n", o).code, 0);
  RunResult second = run_script("expect-store level 7\n", o);
  EXPECT_EQ(second.code, 0) << second.output;
  // Without a data folder nothing of it is seen.
  EXPECT_EQ(run_script("expect-store level 7\n").code, 1);
}

TEST(ScriptRunner, DamagedSettingsFileIsMovedAsideAndDefaultsUsed) {
  testing::ScratchDir dir;
  const std::string garbage = "this is not a database at all, not even close............";
  std::ofstream(dir.path() / "settings.db") << garbage;
  Options o;
  o.data_dir = dir.path();
  // The empty expectation passes because nothing from the damaged file is taken over as a value.
  RunResult r = run_script("expect-store level \nset-store level int 2\n", o);
  EXPECT_EQ(r.code, 0) << r.output;
  int moved = 0;
  for (auto& entry : std::filesystem::directory_iterator(dir.path())) {
    const auto name = entry.path().filename();
    // Skips the new database and the lock file, so what remains in the folder is the file set
    // aside.
    if (name == "settings.db" || name == "skycar.lock") continue;
    std::ifstream in(entry.path());
    std::string kept((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(kept, garbage);
    ++moved;
  }
  EXPECT_EQ(moved, 1);
  // The replacement database must also work: the 2 stored by the previous run is read back from
  // it.
  EXPECT_EQ(run_script("expect-store level 2\n", o).code, 0);
}

}  // namespace
}  // namespace skycar

namespace skycar {
namespace {

TEST(ScriptRunner, InputCommands) {
  struct Case {
    const char* script;
    int code;
  };
  // A name the runner does not know, or a bad state word, gives 2; text or a button that is not on
  // screen gives 1.
  for (auto c :
       {Case{"key R\nframes 1\n", 0}, Case{"key NoSuchKey\n", 2},
        Case{"input Fire1 down\nframes 1\ninput Fire1 up\n", 0}, Case{"input Fire1 sideways\n", 2},
        Case{"expect-text nothing here\n", 1}, Case{"click nothing\n", 1}}) {
    EXPECT_EQ(run_script(c.script).code, c.code) << c.script;
  }
}

}  // namespace
}  // namespace skycar
