#include "app/script_log.hpp"

#include <gtest/gtest.h>

#include <string>

#include "app/options.hpp"

namespace skycar {
namespace {

void log_lines(ScriptLog& log, int from, int count) {
  for (int i = from; i < from + count; ++i)
    log.write({LogLevel::Info, "line " + std::to_string(i)});
}

// What expect-log has passed is gone, and a script that never matches keeps only the newest
// lines: a long run holds a bounded log.
TEST(ScriptLog, KeepsOnlyWhatAScriptCanStillRead) {
  ScriptLog log;
  log_lines(log, 0, 10);
  EXPECT_TRUE(log.take_through("line 6"));
  EXPECT_EQ(log.size(), 3u);
  EXPECT_EQ(log.find("line 6"), nullptr);  // passed: an expect-no-log no longer sees it
  ASSERT_NE(log.find("line 7"), nullptr);
  EXPECT_FALSE(log.take_through("line 3"));
  EXPECT_EQ(log.size(), 3u);  // a failed match drops nothing

  log_lines(log, 10, 3 * static_cast<int>(ScriptLog::kMaxLines));
  EXPECT_EQ(log.size(), ScriptLog::kMaxLines);
  EXPECT_GT(log.dropped(), 0u);
  const std::string newest = "line " + std::to_string(9 + 3 * ScriptLog::kMaxLines);
  EXPECT_TRUE(log.take_through(newest));
  EXPECT_EQ(log.size(), 0u);
}

// A frame time that is no number passes a plain range check; it must not pass ours.
TEST(CommandLine, FrameTimeMustBeANumberInRange) {
  for (const char* dt : {"nan", "-nan", "inf", "0", "2", "x"}) {
    std::string arg = dt;
    char program[] = "skycar", flag[] = "--dt";
    char* argv[] = {program, flag, arg.data()};
    ParsedOptions parsed = parse_options(3, argv);
    EXPECT_FALSE(parsed.options.has_value()) << dt;
    EXPECT_NE(parsed.exit_code, 0) << dt;
  }
  std::string ok = "0.02";
  char program[] = "skycar", flag[] = "--dt";
  char* argv[] = {program, flag, ok.data()};
  ParsedOptions parsed = parse_options(3, argv);
  ASSERT_TRUE(parsed.options.has_value());
  EXPECT_DOUBLE_EQ(parsed.options->dt, 0.02);
}

}  // namespace
}  // namespace skycar
