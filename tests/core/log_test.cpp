/*
 * Checks the file sink through a real file in a scratch directory and the console sink through
 * captured stderr. Both print a line as its level in brackets followed by the message.
 */
#include "platform/core/log.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/scratch_dir.hpp"

namespace skycar {
namespace {

// The whole log in the file, line by line, as the console would print it.
TEST(FileSink, KeepsEveryLineAndAFolderThatIsNotThereTakesNothing) {
  testing::ScratchDir dir;
  {
    // The log and the sink pointer both end with this block, before the file is read back.
    Log log;
    auto file = std::make_shared<FileSink>(dir.path() / "skycar.log");
    ASSERT_TRUE(file->open());
    log.add_sink(file);
    log.info("level loaded");
    log.error("Progress cannot be saved");
  }
  std::ifstream in(dir.path() / "skycar.log");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "[info] level loaded\n[error] Progress cannot be saved\n");

  FileSink nowhere(dir.path() / "missing" / "skycar.log");
  // The sink does not create the missing folder, so opening fails, and a later write must still be
  // harmless.
  EXPECT_FALSE(nowhere.open());
  nowhere.write({LogLevel::Info, "dropped"});
}

TEST(ConsoleSink, PrintsOnlyLinesOfItsLevelAndAbove) {
  ConsoleSink sink(LogLevel::Warning);
  ::testing::internal::CaptureStderr();
  sink.write({LogLevel::Info, "not shown"});
  sink.write({LogLevel::Warning, "shown"});
  sink.write({LogLevel::Error, "also shown"});
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[warning] shown\n[error] also shown\n");
}

}  // namespace
}  // namespace skycar
