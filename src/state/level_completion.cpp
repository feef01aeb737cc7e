/*
 * Stores each win as 1 under a key built from the level number; a missing key reads 0, so that
 * level counts as not won.
 */
#include "state/level_completion.hpp"

#include "platform/services/settings_store.hpp"

namespace skycar {

std::string level_completed_key(int level) {
  return "levelCompleted" + std::to_string(level);
}

bool level_completed(const SettingsStore& store, int level) {
  return store.get_int(level_completed_key(level), 0) == 1;
}

void mark_level_completed(SettingsStore& store, int level) {
  store.set_int(level_completed_key(level), 1);
}

}  // namespace skycar
