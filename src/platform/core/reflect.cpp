#include "platform/core/reflect.hpp"

namespace skycar {

const Member* ClassInfo::find(std::string_view member) const {
  auto it = index_.find(member);
  return it == index_.end() ? nullptr : &members_[it->second];
}

void ClassInfo::add(Member m) {
  if (auto it = index_.find(m.name); it != index_.end()) {
    members_[it->second] = std::move(m);  // a derived class overrides its base's entry
    return;
  }
  index_.emplace(m.name, members_.size());
  members_.push_back(std::move(m));
}

const ClassInfo* ClassRegistry::find(std::string_view name) const {
  auto it = classes_.find(name);
  return it == classes_.end() ? nullptr : it->second;
}

}  // namespace skycar
