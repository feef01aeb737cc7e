#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/core/layers.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/bullet_convert.hpp"
#include "platform/physics/bullet_shapes.hpp"
#include "platform/physics/bullet_world.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"

namespace skycar::physics {
namespace {

constexpr std::size_t kPrefetch = 8;  // records ahead

void prefetch_lines(const void* p, int lines) {
  for (int i = 0; i < lines; ++i) __builtin_prefetch(static_cast<const char*>(p) + 64 * i);
}

// Records, their objects and their Bullet bodies are scattered over the heap: a walk over the
// bodies asks early for the next ones' records, and once those are in, for what they point at
// (the owner's transform, the body's transforms and flags).
void prefetch_ahead(const std::vector<BodyRecord*>& bodies, std::size_t i) {
  if (i + kPrefetch < bodies.size()) prefetch_lines(bodies[i + kPrefetch], 2);
  if (i + kPrefetch / 2 < bodies.size()) {
    const BodyRecord& r = *bodies[i + kPrefetch / 2];
    prefetch_lines(r.owner, 2);
    prefetch_lines(r.object.get(), 4);
  }
}

// Contact points closer than this count as touching (Bullet keeps points up to 0.02 apart).
constexpr float kTouchDistance = 0.01f;

Vec3 velocity_of(const BodyRecord& r) {
  if (r.kind != RecordKind::Body) return Vec3(0.f);
  return r.kinematic ? to_vec(r.body()->getLinearVelocity()) : r.velocity_before_step;
}

}  // namespace

void BulletWorld::step(float dt) {
  if (dt != damping_dt_) {
    damping_dt_ = dt;
    for (BodyRecord* r : bodies_) apply_settings(*r);
  }
  push_poses();
  dynamics_->stepSimulation(dt, 0);  // exactly one step of dt
  pull_poses();
  collect_contacts();
}

void BulletWorld::deliver_events() {
  contacts_.deliver();
}

// ---- before the step: what game code moved ----

void BulletWorld::push_poses() {
  for (BodyRecord* r : triggers_) r->moved = false;
  // Scenery and triggers are looked at only when their object, or one above it, has moved:
  // still colliders cost a step nothing.
  world_.take_pose_journal([this](GameObject& o) { push_moved(o); });
  const std::size_t count = bodies_.size();
  for (std::size_t i = 0; i < count; ++i) {
    prefetch_ahead(bodies_, i);
    BodyRecord* r = bodies_[i];
    r->moved = false;
    push_body(*r);
  }
}

void BulletWorld::push_moved(GameObject& o) {
  if (auto own = single_records_.find(&o); own != single_records_.end())
    for (BodyRecord* r : own->second) push_single(*r);
  for (GameObject* child : o.children()) push_moved(*child);
}

// A record of its own holds one collider on its owner, whose layer bit is the record's.
void BulletWorld::push_single(BodyRecord& r) {
  const int layer = r.owner->layer();
  if (LayerTable::bit(layer) != r.layers) {
    r.colliders.front()->layer = layer;
    update_layers(r);
  }
  std::uint64_t stamp = pose_stamp(r.owner);
  if (stamp == r.stamp) return;
  r.stamp = stamp;
  r.moved = true;
  place(*r.colliders.front());
  if (r.kind == RecordKind::Trigger) r.object->setActivationState(ACTIVE_TAG);
}

void BulletWorld::push_body(BodyRecord& r) {
  btRigidBody* b = r.body();
  std::uint64_t stamp = pose_stamp(r.owner);
  bool moved = stamp != r.stamp;
  r.stamp = stamp;

  bool layers_changed = false;
  std::vector<ColliderSlot*> rescaled;
  for (ColliderSlot* s : r.colliders) {
    const GameObject& o = s->collider->game_object();
    if (o.layer() != s->layer) {
      s->layer = o.layer();
      layers_changed = true;
    }
    // A collider's place in its body changes only with the objects between them; the body
    // moving can still rescale it.
    const bool placed_anew = pose_stamp(&o, r.owner) != s->stamp;
    if (!placed_anew && !moved) continue;
    if (!same_scale(glm::abs(o.transform().lossy_scale()), s->scale)) {
      rescaled.push_back(s);
    } else if (placed_anew) {
      update_child(*s);
    }
  }
  for (ColliderSlot* s : rescaled) {
    detach_from_body(*s);
    attach_to_body(*s, r);
  }
  if (layers_changed) update_layers(r);

  if (r.kinematic) {
    if (moved || r.has_target) {
      btTransform t =
          r.has_target ? to_bt(r.target_position, r.target_rotation) : object_pose(*r.owner);
      b->setWorldTransform(t);  // Bullet derives the body's velocity from the last step's pose
      b->setActivationState(ACTIVE_TAG);
      r.moved = true;
    }
  } else if (moved) {
    btTransform t = object_pose(*r.owner);
    b->setWorldTransform(t);
    b->setInterpolationWorldTransform(t);
    if (b->getBroadphaseHandle()) dynamics_->updateSingleAabb(b);
    b->activate(true);
    r.moved = true;
  }
  r.was_active = b->isActive();
  r.velocity_before_step = r.was_active ? to_vec(b->getLinearVelocity()) : Vec3(0.f);
}

// ---- after the step: write simulated poses back ----

void BulletWorld::pull_poses() {
  // Triggers that didn't move sleep, so resting bodies inside cost nothing.
  for (BodyRecord* r : triggers_)
    if (!r->moved) r->object->setActivationState(ISLAND_SLEEPING);
  const std::size_t count = bodies_.size();
  for (std::size_t i = 0; i < count; ++i) {
    prefetch_ahead(bodies_, i);
    BodyRecord& r = *bodies_[i];
    btRigidBody* b = r.body();
    if (r.kinematic) {
      if (r.has_target) {
        r.has_target = false;
        r.owner->transform().set_position_and_rotation(r.target_position, r.target_rotation);
        r.stamp = pose_stamp(r.owner);
      }
      if (!r.moved && b->isActive()) put_to_sleep(r);
      continue;
    }
    // A body that fell asleep during this step still moved in it.
    if (!r.was_active && !b->isActive()) continue;
    float max_w = r.rigidbody->max_angular_velocity();
    btVector3 w = b->getAngularVelocity();
    if (max_w >= 0.f && w.length2() > max_w * max_w)
      b->setAngularVelocity(w * (max_w / w.length()));
    const btTransform& t = b->getWorldTransform();
    r.owner->transform().set_position_and_rotation(to_vec(t.getOrigin()), to_quat(t.getRotation()));
    r.stamp = pose_stamp(r.owner);
    // Keep the bounds exact for queries made before the next step.
    dynamics_->updateSingleAabb(b);
  }
}

// ---- contacts ----

void BulletWorld::collect_contacts() {
  contacts_.begin_step();
  int n = dispatcher_->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    int points = m->getNumContacts();
    if (points == 0) continue;
    auto* r0 = static_cast<BodyRecord*>(m->getBody0()->getUserPointer());
    auto* r1 = static_cast<BodyRecord*>(m->getBody1()->getUserPointer());
    if (!r0 || !r1) continue;
    bool trigger = r0->kind == RecordKind::Trigger || r1->kind == RecordKind::Trigger;
    for (int j = 0; j < points; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      if (pt.getDistance() > (trigger ? 0.f : kTouchDistance)) continue;
      ColliderSlot* s0 = r0->slot_at(pt.m_index0);
      ColliderSlot* s1 = r1->slot_at(pt.m_index1);
      if (!s0 || !s1) continue;
      if (trigger) {
        if (r0->kind == RecordKind::Trigger) {
          contacts_.add_trigger(*s0->collider, *s1->collider);
        } else {
          contacts_.add_trigger(*s1->collider, *s0->collider);
        }
      } else {
        contacts_.add_contact(*s0->collider, *s1->collider,
                              to_vec((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f),
                              to_vec(pt.m_normalWorldOnB), velocity_of(*r0), velocity_of(*r1));
      }
    }
  }
  contacts_.end_step();
}

}  // namespace skycar::physics
