// Console scripts: each line split into its command and words, and the words read as the
// values the commands take and compare.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/script_runner.hpp"
#include "platform/core/value.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  int number = 0;
  for (std::string raw; std::getline(in, raw);) {
    auto line = skycar::parse_script_line(++number, raw);
    for (std::size_t n = 0; n <= line.words.size() + 1; ++n) line.text_after(n);
    try {
      line.need_words(2, "COMMAND A B");
    } catch (const skycar::ScriptError&) {
    }
    for (std::size_t i = 0; i < line.words.size(); ++i) {
      try {
        auto value = skycar::parse_value(line.words[i]);
        skycar::to_text(value);
        skycar::value_matches(value, line.words[(i + 1) % line.words.size()]);
      } catch (const skycar::ValueError&) {
      }
    }
  }
  return 0;
}
