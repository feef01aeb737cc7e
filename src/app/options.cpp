/*
 * Turns the command line into Options, or into an exit code when the game should not go on. CLI11
 * fills most fields directly; the optional ones pass through local strings first and are copied
 * after a successful parse.
 */
#include "app/options.hpp"

#include <CLI/CLI.hpp>

#include "app/version.hpp"

namespace skycar {

ParsedOptions parse_options(int argc, char** argv) {
  CLI::App cli{"Skycar: drive, fly and fight through the city."};
  Options o;
  std::string data_dir, config_file, assets_dir, content_url;
  cli.set_version_flag("--version", std::string("skycar ") + version_text());
  cli.add_flag("--headless", o.headless, "Run without a window (needs --script)");
  cli.add_option("--data-dir", data_dir, "Folder of the saved progress");
  cli.add_option("--config", config_file, "A configuration file merged over the defaults");
  cli.add_option("--assets", assets_dir, "Folder of the game's data files");
  cli.add_option("--set", o.settings, "Override one configuration value: key.path=value");
  // A NaN passes a range's comparisons, so the check asks for the range the other way round.
  cli.add_option("--dt", o.dt, "Fixed frame time of headless runs, in seconds")
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            double dt = 0.0;
            // Written as a negation because every comparison with NaN is false: "nan" makes the
            // inner test false and is refused, while 0.5 passes.
            if (!CLI::detail::lexical_cast(text, dt) || !(dt >= 0.0001 && dt <= 1.0))
              return "a frame time from 0.0001 to 1 seconds, got " + text;
            // An empty string tells CLI11 that the value is accepted; other text becomes the error
            // message.
            return {};
          },
          "SECONDS in [0.0001, 1]"));
  cli.add_option("--seed", o.seed, "Seed of the random source");
  cli.add_option("--script", o.script, "Script of console commands, or - for standard input");
  cli.add_flag("--dev", o.dev, "Developer mode: debug keys and developer-only operations");
  cli.add_flag("--verbose", o.verbose, "Print every log line, not only warnings and errors");
  cli.add_option("--content-url", content_url,
                 "Fetch ad ids, remote settings, game links and promotion from this address");
  cli.add_flag("--online", o.online,
               "Headless runs use the network (real HTTP and ping) instead of in-memory stand-ins");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help and version requests arrive here too, as exceptions; exit() prints what belongs to each
    // and gives 0 for them, non-zero for real errors.
    return {std::nullopt, cli.exit(e)};
  }
  if (o.headless && o.script.empty()) {
    std::fprintf(stderr, "--headless needs --script FILE (or - for standard input)\n");
    return {std::nullopt, 2};
  }
  // An empty path counts as not given, so the field stays nullopt instead of holding an empty
  // path.
  if (!data_dir.empty()) o.data_dir = data_dir;
  if (!config_file.empty()) o.config_file = config_file;
  if (!assets_dir.empty()) o.assets_dir = assets_dir;
  if (!content_url.empty()) o.content_url = content_url;
  return {o, 0};
}

}  // namespace skycar
