#include <algorithm>
#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/layers.hpp"
#include "platform/physics/bullet_convert.hpp"
#include "platform/physics/bullet_world.hpp"
#include "platform/physics/collider.hpp"

namespace skycar::physics {
namespace {

const BodyRecord* record_of(const btCollisionObject* o) {
  return static_cast<const BodyRecord*>(o->getUserPointer());
}

// Layers are read from the objects, not the copies the simulation refreshes each step, so a
// layer set just now already counts.
std::uint32_t layer_bit(const ColliderSlot& s) {
  return LayerTable::bit(s.collider->game_object().layer());
}

// Layer masks test only the object's side: Bullet's own test is two-way.
bool record_wanted(const btBroadphaseProxy* proxy, std::uint32_t mask, bool triggers) {
  const BodyRecord* r = record_of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  if (!r || (!triggers && r->kind == RecordKind::Trigger)) return false;
  for (const ColliderSlot* s : r->colliders)
    if (layer_bit(*s) & mask) return true;
  return false;
}

const ColliderSlot* slot_wanted(const BodyRecord* r, int child, std::uint32_t mask, bool triggers) {
  if (!r) return nullptr;
  const ColliderSlot* s = r->slot_at(child);
  if (!s || !(layer_bit(*s) & mask)) return nullptr;
  if (!triggers && s->collider->is_trigger()) return nullptr;
  return s;
}

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* probe;
  std::uint32_t mask;
  bool triggers;
  std::vector<Collider*>& out;

  OverlapCollector(const btCollisionObject* p, std::uint32_t m, bool t, std::vector<Collider*>& o)
      : probe(p), mask(m), triggers(t), out(o) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return record_wanted(proxy, mask, triggers);
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    if (cp.getDistance() > 0.f) return 0.f;
    bool probe_first = w0->getCollisionObject() == probe;
    const btCollisionObject* other =
        probe_first ? w1->getCollisionObject() : w0->getCollisionObject();
    if (const ColliderSlot* s =
            slot_wanted(record_of(other), probe_first ? index1 : index0, mask, triggers))
      out.push_back(s->collider);
    return 0.f;
  }
};

struct NearestRay : btCollisionWorld::RayResultCallback {
  std::uint32_t mask;
  bool triggers;
  Collider* hit = nullptr;
  btVector3 normal{0, 0, 0};

  NearestRay(std::uint32_t m, bool t) : mask(m), triggers(t) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return record_wanted(proxy, mask, triggers);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
    if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    const ColliderSlot* s = slot_wanted(record_of(r.m_collisionObject), child, mask, triggers);
    if (!s) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    hit = s->collider;
    normal = normal_in_world
                 ? r.m_hitNormalLocal
                 : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

}  // namespace

std::vector<Collider*> BulletWorld::overlap(const btConvexShape& shape, const btTransform& pose,
                                            std::uint32_t mask, bool include_triggers) const {
  std::vector<Collider*> out;
  if (mask == 0) return out;
  btCollisionObject probe;
  probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
  probe.setWorldTransform(pose);
  OverlapCollector collect(&probe, mask, include_triggers, out);
  dynamics_->contactTest(&probe, collect);
  std::sort(out.begin(), out.end(),
            [](const Collider* a, const Collider* b) { return a->serial() < b->serial(); });
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

std::optional<RaycastHit> BulletWorld::raycast(Vec3 origin, Vec3 direction, float max_distance,
                                               std::uint32_t mask, bool include_triggers) const {
  float len = glm::length(direction);
  if (len < 1e-9f || !(max_distance > 0.f) || mask == 0) return std::nullopt;
  Vec3 dir = direction / len;
  // Bullet wants a finite segment.
  float reach = std::isfinite(max_distance) ? max_distance : 1e6f;
  btVector3 from = to_bt(origin), to = to_bt(origin + dir * reach);
  NearestRay ray(mask, include_triggers);
  dynamics_->rayTest(from, to, ray);
  if (!ray.hit) return std::nullopt;
  RaycastHit hit;
  hit.collider = ray.hit;
  hit.distance = ray.m_closestHitFraction * reach;
  hit.point = origin + dir * hit.distance;
  hit.normal = to_vec(ray.normal.length2() > 0 ? ray.normal.normalized() : ray.normal);
  return hit;
}

}  // namespace skycar::physics
