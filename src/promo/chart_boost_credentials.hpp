#pragma once

#include <string>

#include "platform/services/json_record.hpp"

namespace skycar {

// The downloaded promotion descriptor: which game is promoted, and the store links of it and
// of the alternate game shown when the promoted one is this very application.
struct ChartBoostCredentials {
  std::string FirstGameBundleID;
  std::string Gameurl1;
  std::string Gameurl2;
};
SKYCAR_JSON_RECORD(ChartBoostCredentials, FirstGameBundleID, Gameurl1, Gameurl2)

}  // namespace skycar
