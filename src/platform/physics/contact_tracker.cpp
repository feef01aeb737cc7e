/*
 * Turns the touching pairs of each step into enter and exit callbacks by comparing them with the
 * pairs of the step before. A step runs begin_step, then the add calls, then end_step, which
 * builds the event lists; deliver later calls the components. Pairs are keyed by collider serials,
 * and both sides of the comparison must be sorted by key. Trigger pairs produce enters and exits,
 * contact pairs only enters.
 */
#include "platform/physics/contact_tracker.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"

namespace skycar::physics {
namespace {

// Leaves one entry per key, as each_missing expects. The sort is not stable, so which of several
// entries with equal keys survives is unspecified.
template <class Pair>
void sort_unique(std::vector<Pair>& v) {
  // Manifolds come in a steady order, so this is mostly sorted already.
  std::sort(v.begin(), v.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
  v.erase(
      std::unique(v.begin(), v.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
      v.end());
}

// Elements of `a` whose key is not in `b` (both sorted by key).
template <class Pair, class F>
void each_missing(const std::vector<Pair>& a, const std::vector<Pair>& b, F f) {
  // Both lists are sorted, so this iterator only moves forward and the comparison takes one pass
  // over each.
  auto it = b.begin();
  for (const Pair& p : a) {
    while (it != b.end() && it->key < p.key) ++it;
    if (it == b.end() || it->key != p.key) f(p);
  }
}

Collision seen_from(Collider& self, Collider& other, Vec3 point, Vec3 normal, Vec3 v_self,
                    Vec3 v_other) {
  (void)self;
  Collision c;
  c.collider = &other;
  c.game_object = &other.game_object();
  c.rigidbody = other.attached_rigidbody();
  c.point = point;
  c.normal = normal;
  // With self moving at 10 along X and other standing still, this is -10 along X.
  c.relative_velocity = v_other - v_self;
  return c;
}

// The collider's own object, then the body's object when the collider sits below it.
template <class F>
void for_each_receiver(Collider& c, F f) {
  GameObject* objects[2] = {&c.game_object(), nullptr};
  // The body's object is added only when it differs from the collider's own, so no component is
  // called twice for one event.
  if (Rigidbody* rb = c.attached_rigidbody(); rb && &rb->game_object() != objects[0])
    objects[1] = &rb->game_object();
  for (GameObject* o : objects) {
    if (!o || !o->alive()) continue;
    // Callbacks may add components: index, and re-read the size.
    for (std::size_t i = 0; i < o->components().size(); ++i) {
      Component& comp = *o->components()[i];
      if (comp.alive() && !comp.pending_destroy() && comp.is_active_and_enabled()) f(comp);
    }
  }
}

}  // namespace

void ContactTracker::begin_step() {
  next_triggers_.clear();
  next_contacts_.clear();
}

void ContactTracker::add_trigger(Collider& trigger, Collider& other) {
  // The trigger comes first whatever the serials, so two triggers reported both ways round give
  // two separate pairs.
  PairKey key{trigger.serial(), other.serial()};
  // The points of one manifold mostly name the same pair: keep one.
  if (!next_triggers_.empty() && next_triggers_.back().key == key) return;
  next_triggers_.push_back({key, &trigger, &other});
}

void ContactTracker::add_contact(Collider& a, Collider& b, Vec3 point, Vec3 normal, Vec3 velocity_a,
                                 Vec3 velocity_b) {
  PairKey key =
      b.serial() < a.serial() ? PairKey{b.serial(), a.serial()} : PairKey{a.serial(), b.serial()};
  // Catches only repeats in a row; sort_unique removes the others in end_step.
  if (!next_contacts_.empty() && next_contacts_.back().key == key) return;
  // The lower serial becomes side a, so a pair keeps its key whichever way round it is reported.
  // Serials 9 and 4 are stored as (4, 9), with the normal negated and the velocities swapped to
  // match.
  if (b.serial() < a.serial()) {
    next_contacts_.push_back(
        {{b.serial(), a.serial()}, &b, &a, point, -normal, velocity_b, velocity_a});
  } else {
    next_contacts_.push_back(
        {{a.serial(), b.serial()}, &a, &b, point, normal, velocity_a, velocity_b});
  }
}

void ContactTracker::end_step() {
  // Must run before the comparison, or pairs of a forgotten collider would come out as exits.
  drop_forgotten();
  sort_unique(next_triggers_);
  sort_unique(next_contacts_);
  trigger_events_.clear();
  contact_events_.clear();
  // Exits are queued before enters. If trigger 1 touched 2 and 3 and now touches 3 and 4, this
  // yields an exit for 2, then an enter for 4.
  each_missing(triggers_, next_triggers_, [&](const TriggerPair& p) {
    trigger_events_.push_back({p.trigger, p.other, false});
  });
  each_missing(next_triggers_, triggers_, [&](const TriggerPair& p) {
    trigger_events_.push_back({p.trigger, p.other, true});
  });
  each_missing(next_contacts_, contacts_, [&](const ContactPair& p) {
    contact_events_.push_back(
        {p.a, p.b, seen_from(*p.a, *p.b, p.point, p.normal, p.velocity_a, p.velocity_b),
         seen_from(*p.b, *p.a, p.point, -p.normal, p.velocity_b, p.velocity_a)});
  });
  // This step's pairs become the baseline for the next one; the old lists are emptied by
  // begin_step.
  std::swap(triggers_, next_triggers_);
  std::swap(contacts_, next_contacts_);
}

void ContactTracker::forget(const Collider& c) {
  // Only the serial is kept, so the collider itself is not needed when the pairs are dropped
  // later.
  forgotten_.push_back(c.serial());
}

void ContactTracker::drop_forgotten() {
  if (forgotten_.empty()) return;
  // The binary search below needs sorted serials.
  std::sort(forgotten_.begin(), forgotten_.end());
  auto gone = [this](std::uint64_t s) {
    return std::binary_search(forgotten_.begin(), forgotten_.end(), s);
  };
  auto involves = [&](const auto& p) { return gone(p.key.first) || gone(p.key.second); };
  std::erase_if(triggers_, involves);
  std::erase_if(contacts_, involves);
  forgotten_.clear();
}

void ContactTracker::deliver() {
  // Handed over rather than moved out, so that every list keeps its room from step to step.
  delivering_triggers_.swap(trigger_events_);
  // Callbacks run while these lists are walked, so new events go to the other pair of lists and
  // leave the loops undisturbed.
  delivering_contacts_.swap(contact_events_);
  trigger_events_.clear();
  contact_events_.clear();
  for (auto& e : delivering_triggers_) {
    Collider* trigger = e.trigger.get();
    Collider* other = e.other.get();
    // Both colliders must still exist, even for an exit, since each is passed to the other's
    // components.
    if (!trigger || !other) continue;
    // An enter for a collider that left the simulation meanwhile would never get its exit.
    if (e.enter && (!trigger->in_simulation() || !other->in_simulation())) continue;
    auto hook = e.enter ? &Component::on_trigger_enter : &Component::on_trigger_exit;
    for_each_receiver(*trigger, [&](Component& comp) { (comp.*hook)(*other); });
    // The callbacks just made may have destroyed either collider, so both are checked again.
    if (!e.trigger || !e.other) continue;
    for_each_receiver(*other, [&](Component& comp) { (comp.*hook)(*trigger); });
  }
  for (auto& e : delivering_contacts_) {
    if (!e.a || !e.b || !e.a->in_simulation() || !e.b->in_simulation()) continue;
    for_each_receiver(*e.a, [&](Component& comp) { comp.on_collision_enter(e.for_a); });
    if (!e.a || !e.b) continue;
    for_each_receiver(*e.b, [&](Component& comp) { comp.on_collision_enter(e.for_b); });
  }
  delivering_triggers_.clear();
  delivering_contacts_.clear();
}

}  // namespace skycar::physics
