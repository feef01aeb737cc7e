#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/physics/collision.hpp"

namespace skycar {
class Collider;
}

namespace skycar::physics {

// Keys are pairs of collider serials, so the order of events follows creation order.
using PairKey = std::pair<std::uint64_t, std::uint64_t>;

// Which trigger overlaps and touching pairs exist after each step, and the enter/exit events
// that follow from comparing them with the step before.
class ContactTracker {
 public:
  void begin_step();
  void add_trigger(Collider& trigger, Collider& other);
  // `normal` points from b toward a; velocities are taken before the step.
  void add_contact(Collider& a, Collider& b, Vec3 point, Vec3 normal, Vec3 velocity_a,
                   Vec3 velocity_b);
  void end_step();
  // A collider left the simulation: its pairs end without events. Noted at once and applied
  // once a step, so a crowd losing many colliders pays one walk of the pairs, not one each.
  void forget(const Collider& c);
  // Runs the callbacks found by the last end_step, exits first, then enters, then contacts.
  void deliver();

  std::size_t trigger_pair_count() {
    drop_forgotten();
    return triggers_.size();
  }
  std::size_t contact_pair_count() {
    drop_forgotten();
    return contacts_.size();
  }

 private:
  struct TriggerPair {
    PairKey key;
    Collider* trigger;
    Collider* other;
  };
  struct ContactPair {
    PairKey key;
    Collider* a;
    Collider* b;
    Vec3 point, normal, velocity_a, velocity_b;
  };
  struct TriggerEvent {
    Ref<Collider> trigger, other;
    bool enter;
  };
  struct ContactEvent {
    Ref<Collider> a, b;
    Collision for_a, for_b;
  };

  void drop_forgotten();

  std::vector<TriggerPair> triggers_, next_triggers_;
  std::vector<std::uint64_t> forgotten_;  // serials whose pairs are still to be dropped
  std::vector<ContactPair> contacts_, next_contacts_;
  std::vector<TriggerEvent> trigger_events_;
  std::vector<ContactEvent> contact_events_;
  std::vector<TriggerEvent> delivering_triggers_;  // what deliver() works through
  std::vector<ContactEvent> delivering_contacts_;
};

}  // namespace skycar::physics
