#pragma once

namespace skycar {

class SettingsStore;

// How progress made while the save file was out of reach joins what the file holds once it
// is read: coins earned meanwhile are added to its balance, and the levels unlocked are the
// more of the two.
void declare_late_merges(SettingsStore& store);

}  // namespace skycar
