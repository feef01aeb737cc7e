#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace skycar::ui {

// Walks the chunks of PNG bytes and reports one that claims more bytes than the file holds, or
// image data that inflates to more than its header's size allows: the stb decoder we link grows
// its buffers to what a chunk claims and to what the data inflates to, so a small file could
// make it allocate gigabytes.
std::optional<std::string> png_chunk_problem(std::string_view bytes);

}  // namespace skycar::ui
