#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace skycar::ui {

// Walks the segments of JPEG bytes and reports a Huffman table that declares more than 256
// codes, which the stb decoder we link does not check: it would write past its tables.
std::optional<std::string> jpeg_table_problem(std::string_view bytes);

}  // namespace skycar::ui
