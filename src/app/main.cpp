#include "app/desktop_main.hpp"
#include "app/options.hpp"

using namespace skycar;

int main(int argc, char** argv) {
  auto parsed = parse_options(argc, argv);
  if (!parsed.options) return parsed.exit_code;
  const Options& options = *parsed.options;
  return options.headless ? run_headless(options) : run_desktop(options);
}
