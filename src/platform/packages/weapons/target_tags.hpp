#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace skycar {

// The tags a weapon set treats as targets. Held by pointer so that a set, its launchers and the
// projectiles they fire all read one array: changing an entry later retargets all of them.
using TargetTags = std::shared_ptr<std::vector<std::string>>;

TargetTags make_target_tags(std::initializer_list<std::string> tags = {"Enemy"});
bool has_target_tag(const TargetTags& tags, std::string_view tag);

}  // namespace skycar
