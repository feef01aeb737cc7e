#pragma once

#include <functional>
#include <string_view>

#include "platform/core/value.hpp"

namespace skycar::sdk {

// What a video ad network reports to the result callback of a show request.
enum class AdShowResult { Finished, Skipped, Failed };
const EnumInfo& describe_enum(AdShowResult);
std::string_view to_string(AdShowResult result);

using AdResultCallback = std::function<void(AdShowResult)>;

}  // namespace skycar::sdk
