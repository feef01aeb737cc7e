/*
 * Finds reflected members and classes by name. ClassInfo keeps its members in a vector with a map
 * from name to position beside it, while ClassRegistry tries a world's own classes before the
 * program-wide catalogue.
 */
#include "platform/core/reflect.hpp"

#include <set>

namespace skycar {

const Member* ClassInfo::find(std::string_view member) const {
  auto it = index_.find(member);
  return it == index_.end() ? nullptr : &members_[it->second];
}

void ClassInfo::add(Member m) {
  if (auto it = index_.find(m.name); it != index_.end()) {
    // Replacing in place keeps the member's position, so the index needs no change.
    members_[it->second] = std::move(m);  // a derived class overrides its base's entry
    return;
  }
  // Must come before the push: it reads m.name before the move, and size() is still the position
  // the member will take.
  index_.emplace(m.name, members_.size());
  members_.push_back(std::move(m));
}

namespace {

// Filled during static initialisation, read-only afterwards.
struct Catalogue {
  std::map<std::string, const ClassInfo*, std::less<>> classes;
  std::set<std::string, std::less<>> clashes;
};

Catalogue& catalogue() {
  // Built on first use, so registrations during static initialisation find it ready whatever order
  // the files run in.
  static Catalogue c;
  return c;
}

}  // namespace

bool ClassCatalog::add(const ClassInfo& info) {
  Catalogue& c = catalogue();
  auto [it, added] = c.classes.emplace(info.name(), &info);
  // Registering the same ClassInfo again is no clash. On a real one the first class stays in the
  // map, but find() checks the clashes first.
  if (!added && it->second != &info) c.clashes.insert(info.name());
  return true;
}

const ClassInfo* ClassCatalog::find(std::string_view name) {
  const Catalogue& c = catalogue();
  if (c.clashes.contains(name)) return nullptr;
  auto it = c.classes.find(name);
  return it == c.classes.end() ? nullptr : it->second;
}

std::vector<std::string> ClassCatalog::clashes() {
  const auto& names = catalogue().clashes;
  return {names.begin(), names.end()};
}

const ClassInfo* ClassRegistry::find(std::string_view name) const {
  auto it = classes_.find(name);
  return it != classes_.end() ? it->second : ClassCatalog::find(name);
}

}  // namespace skycar
