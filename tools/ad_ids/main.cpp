// skycar-ad-ids: writes the ad-id server's list from plain ids, and reads it back.

#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>
#include <sstream>

#include "ad_ids/ad_id_records.hpp"
#include "app/version.hpp"

namespace {

using json = nlohmann::ordered_json;

// Prints its own message on failure, so main only has to choose the exit code.
bool read_input(const std::string& name, json& document) {
  std::stringstream text;
  if (name == "-") {
    text << std::cin.rdbuf();
  } else {
    std::ifstream in(name, std::ios::binary);
    if (!in) {
      std::cerr << "skycar-ad-ids: cannot read " << name << "\n";
      return false;
    }
    text << in.rdbuf();
  }
  // The last argument turns parse exceptions off; bad text, including empty input, gives a
  // discarded value instead.
  document = json::parse(text.str(), nullptr, false);
  if (document.is_discarded()) {
    std::cerr << "skycar-ad-ids: " << name << " is not valid JSON\n";
    return false;
  }
  return true;
}

bool write_output(const std::string& name, const std::string& text) {
  if (name == "-") {
    std::cout << text;
    return bool(std::cout);
  }
  std::ofstream out(name, std::ios::binary);
  // Writing to a file that did not open does nothing and leaves the stream failed, so the check
  // below covers opening as well.
  out << text;
  if (!out) std::cerr << "skycar-ad-ids: cannot write " << name << "\n";
  return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Ad-id list of the ad-id server."};
  cli.set_version_flag("--version", std::string("skycar-ad-ids ") + skycar::version_text());
  cli.require_subcommand(1);
  std::string input = "-", output = "-";
  auto* encode = cli.add_subcommand("encode", "Plain records in, the server's list out");
  encode->footer(skycar::tools::kEncodeHelp);
  auto* decode = cli.add_subcommand("decode", "The server's list in, plain records out");
  for (auto* command : {encode, decode}) {
    command->add_option("input", input, "Input file, - for standard input (the default)");
    command->add_option("-o,--output", output, "Output file, - for standard output (the default)");
  }
  CLI11_PARSE(cli, argc, argv);

  json document;
  if (!read_input(input, document)) return 1;
  try {
    std::string text =
        encode->parsed() ? skycar::tools::server_text(skycar::tools::encode_ad_id_records(document))
                         : skycar::tools::decode_ad_id_records(document).dump(2) + "\n";
    return write_output(output, text) ? 0 : 1;
  } catch (const skycar::tools::RecordError& e) {
    std::cerr << "skycar-ad-ids: " << e.what() << "\n";
    return 1;
  }
}
