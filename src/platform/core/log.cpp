/*
 * Turns each message into a LogLine and hands it to the attached sinks in the order they were
 * added. The console and file sinks print the level in brackets before the text.
 */
#include "platform/core/log.hpp"

#include <algorithm>
#include <cstdio>

namespace skycar {

void Log::write(LogLevel level, std::string_view text) {
  LogLine line{level, std::string(text)};
  for (auto& sink : sinks_) sink->write(line);
}

void Log::add_sink(std::shared_ptr<LogSink> sink) {
  sinks_.push_back(std::move(sink));
}

void Log::remove_sink(const std::shared_ptr<LogSink>& sink) {
  // Compares pointers and drops every copy, so a sink added twice goes in one call; an unknown
  // sink changes nothing.
  sinks_.erase(std::remove(sinks_.begin(), sinks_.end(), sink), sinks_.end());
}

bool CapturingSink::contains(std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}

void ConsoleSink::write(const LogLine& line) {
  // Relies on LogLevel being declared in order of severity.
  if (line.level < least_) return;
  std::fprintf(stderr, "[%.*s] %s\n", static_cast<int>(to_string(line.level).size()),
               to_string(line.level).data(), line.text.c_str());
}

// Mode "w" empties an existing file. If opening fails the handle stays null, which open() reports
// and write() checks.
FileSink::FileSink(const std::filesystem::path& file) : file_(std::fopen(file.c_str(), "w")) {}

FileSink::~FileSink() {
  if (file_) std::fclose(file_);
}

bool FileSink::open() const {
  return file_ != nullptr;
}

void FileSink::write(const LogLine& line) {
  if (!file_) return;
  std::fprintf(file_, "[%.*s] %s\n", static_cast<int>(to_string(line.level).size()),
               to_string(line.level).data(), line.text.c_str());
  std::fflush(file_);
}

std::string_view to_string(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  // Reached only by a value outside the three enumerators.
  return "info";
}

}  // namespace skycar
