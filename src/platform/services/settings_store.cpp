/*
 * Counts open batches to turn the flushes inside them into one commit.
 */
#include "platform/services/settings_store.hpp"

#include <utility>

namespace skycar {

void SettingsStore::flush() {
  if (batch_depth_ > 0) {
    flush_waiting_ = true;
    return;
  }
  commit();
}

bool SettingsStore::final_flush(std::chrono::milliseconds) {
  flush();
  return !wants_flush();
}

SettingsBatch::~SettingsBatch() {
  if (--store_.batch_depth_ > 0) return;
  // Unsaved writes are committed even if flush() was not called during the batch.
  if (std::exchange(store_.flush_waiting_, false) || store_.wants_flush()) store_.commit();
}

}  // namespace skycar
