#pragma once

#include <functional>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace skycar::sdk {

// A callback that is dropped once `owner` is gone, for results that may arrive after the
// component that asked for them was destroyed (a scene switch while an ad plays).
template <class... A>
std::function<void(A...)> guarded(Component& owner, std::function<void(A...)> callback) {
  return [owner = Ref<Component>(&owner), callback = std::move(callback)](A... args) {
    if (owner && !owner->pending_destroy() && callback) callback(args...);
  };
}

}  // namespace skycar::sdk
