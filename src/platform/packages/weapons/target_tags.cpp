/*
 * Builds shared tag arrays and searches them from front to back for an exact match; a null array
 * matches nothing.
 */
#include "platform/packages/weapons/target_tags.hpp"

#include <algorithm>

namespace skycar {

TargetTags make_target_tags(std::initializer_list<std::string> tags) {
  return std::make_shared<std::vector<std::string>>(tags);
}

bool has_target_tag(const TargetTags& tags, std::string_view tag) {
  return tags && std::find(tags->begin(), tags->end(), tag) != tags->end();
}

}  // namespace skycar
