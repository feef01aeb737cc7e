#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "app/options.hpp"

namespace skycar {

struct ScriptLine;

// The file name `screenshot FILE.png` writes to; anything but a .png name is refused.
std::string screenshot_path(const ScriptLine& line);

// Plays the options' script (a file, or standard input for "-"); 2 when it cannot be read.
int with_script(const Options& options, const std::function<int(std::istream&)>& play);

}  // namespace skycar
