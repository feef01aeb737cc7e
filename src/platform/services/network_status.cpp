/*
 * Asks the NetworkStatus service found in the world, checking for null first.
 */
#include "platform/services/network_status.hpp"

#include "platform/core/world.hpp"

namespace skycar {

bool online(const World& world) {
  const NetworkStatus* status = world.find_service<NetworkStatus>();
  return status && status->reachable();
}

}  // namespace skycar
