/*
 * Turns a priority number into a NetworkId, checking the range before the cast, which checks
 * nothing.
 */
#include "platform/sdk/ad_network.hpp"

namespace skycar::sdk {

std::optional<NetworkId> network_of_number(int number) {
  if (number < 0 || number > 3) return std::nullopt;
  return static_cast<NetworkId>(number);
}

}  // namespace skycar::sdk
