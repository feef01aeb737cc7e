/*
 * Registers a merge rule for two keys: with 100 coins on file and 30 earned meanwhile, the balance
 * becomes 130.
 */
#include "state/late_merges.hpp"

#include "platform/services/settings_store.hpp"
#include "state/settings_keys.hpp"

namespace skycar {

void declare_late_merges(SettingsStore& store) {
  store.set_late_merge(settings_key::kCoins, SettingsStore::LateMerge::Add);
  store.set_late_merge(settings_key::kLevelUnlock, SettingsStore::LateMerge::Max);
}

}  // namespace skycar
