/*
 * Checks the file name of a screenshot command and opens the stream a script is read from.
 */
#include "app/script_file.hpp"

#include <cctype>
#include <fstream>
#include <iostream>

#include "app/script_runner.hpp"

namespace skycar {

std::string screenshot_path(const ScriptLine& l) {
  if (l.words.size() != 1) throw ScriptError("usage: screenshot FILE.png");
  const std::string& file = l.words[0];
  auto dot = file.rfind('.');
  // The extension runs from the last dot and is compared in lower case: "shot.PNG" passes and is
  // returned as written, "shot" has none and is refused.
  std::string ext = dot == std::string::npos ? "" : file.substr(dot);
  for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (ext != ".png") throw ScriptError("screenshot FILE.png: a .png file, got '" + file + "'");
  return file;
}

int with_script(const Options& options, const std::function<int(std::istream&)>& play) {
  if (options.script == "-") return play(std::cin);
  // The stream lives only until play returns, so play must not keep a reference to it.
  std::ifstream file(options.script);
  if (!file) {
    std::cerr << "cannot read script " << options.script << "\n";
    return 2;
  }
  return play(file);
}

}  // namespace skycar
