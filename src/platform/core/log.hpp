#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace skycar {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void write(const LogLine& line) = 0;
};

// The engine's log: plain lines at three levels, fanned out to every attached sink.
class Log {
 public:
  void info(std::string_view text) { write(LogLevel::Info, text); }
  void warning(std::string_view text) { write(LogLevel::Warning, text); }
  void error(std::string_view text) { write(LogLevel::Error, text); }
  void write(LogLevel level, std::string_view text);

  void add_sink(std::shared_ptr<LogSink> sink);
  void remove_sink(const std::shared_ptr<LogSink>& sink);

 private:
  std::vector<std::shared_ptr<LogSink>> sinks_;
};

// Keeps every line; tests and the script runner read behaviour from it.
class CapturingSink : public LogSink {
 public:
  void write(const LogLine& line) override { lines_.push_back(line); }
  const std::vector<LogLine>& lines() const { return lines_; }
  bool contains(std::string_view text) const;
  void clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
};

// Writes lines of `least` level and above to standard error, errors and warnings marked.
class ConsoleSink : public LogSink {
 public:
  explicit ConsoleSink(LogLevel least = LogLevel::Info) : least_(least) {}
  void write(const LogLine& line) override;

 private:
  LogLevel least_;
};

// Writes every line to a file, as the console would, each line flushed so that a crash loses
// none. A file that cannot be opened takes nothing.
class FileSink : public LogSink {
 public:
  explicit FileSink(const std::filesystem::path& file);
  ~FileSink() override;
  bool open() const;
  void write(const LogLine& line) override;

 private:
  std::FILE* file_ = nullptr;
};

std::string_view to_string(LogLevel level);

}  // namespace skycar
