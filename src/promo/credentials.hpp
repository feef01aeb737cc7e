#pragma once

#include <string>

#include "platform/services/json_record.hpp"

namespace skycar {

// The downloaded link record: store links of promoted games 1 to 4.
struct Credentials {
  std::string Gameurl1;
  std::string Gameurl2;
  std::string Gameurl3;
  std::string Gameurl4;
};
SKYCAR_JSON_RECORD(Credentials, Gameurl1, Gameurl2, Gameurl3, Gameurl4)

}  // namespace skycar
