/*
 * Answers overlap, layer and ray queries from the poses the simulation holds now. An overlap query
 * first tries the lists of records on the asked layers and falls back on a walk of the broad phase
 * when those hold too many; both routes end in the same collector, which tests collider by
 * collider and appends to the caller's vector. Rays go through Bullet's own ray test, with a
 * callback that keeps the nearest wanted collider. Filtering happens twice throughout, per record
 * and then per collider, because one body can carry colliders on several layers.
 */
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <algorithm>
#include <bit>

#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/layers.hpp"
#include "platform/physics/bullet_convert.hpp"
#include "platform/physics/bullet_world.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/overlap_math.hpp"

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
  // Trigger colliders get records of their own, never a place in a body, so the record's kind is
  // enough to pass over them here.
  if (!r || (!triggers && r->kind == RecordKind::Trigger)) return false;
  for (const ColliderSlot* s : r->colliders)
    if (layer_bit(*s) & mask) return true;
  return false;
}

const ColliderSlot* slot_wanted(const BodyRecord* r, int child, std::uint32_t mask, bool triggers) {
  if (!r) return nullptr;
  // slot_at falls back to the first collider when the index is out of range, so -1 finds the sole
  // collider of a single-shape record.
  const ColliderSlot* s = r->slot_at(child);
  if (!s || !(layer_bit(*s) & mask)) return nullptr;
  if (!triggers && s->collider->is_trigger()) return nullptr;
  return s;
}

// World-space geometry of a collider as the simulation has it.
btTransform slot_pose(const ColliderSlot& s) {
  const BodyRecord& r = *s.record;
  const btTransform& t = r.object->getWorldTransform();
  // A body with one centred collider uses that collider's shape directly, so its own transform is
  // already the pose. Only when the compound is in use does the child's offset apply; single
  // records have child -1 and must not index it.
  if (r.kind == RecordKind::Body && r.object->getCollisionShape() == r.compound.get())
    return t * r.compound->getChildTransform(s.child);
  return t;
}

template <class Query>
bool slot_overlaps(const ColliderSlot& s, const Query& q) {
  btTransform t = slot_pose(s);
  const btMatrix3x3& basis = t.getBasis();
  Vec3 origin = to_vec(t.getOrigin());
  // The component's shape picks the cast below, so s.shape has to be of the matching Bullet class.
  switch (s.collider->shape()) {
    case ColliderShape::Box: {
      Box b;
      b.center = origin;
      for (int i = 0; i < 3; ++i) b.axes[i] = to_vec(basis.getColumn(i));
      // Bullet stores a box's half extents less its collision margin; this call gives the full
      // size back.
      b.half = to_vec(static_cast<const btBoxShape&>(*s.shape).getHalfExtentsWithMargin());
      return overlaps(q, b);
    }
    case ColliderShape::Sphere:
      return overlaps(q, Sphere{origin, static_cast<const btSphereShape&>(*s.shape).getRadius()});
    case ColliderShape::Capsule: {
      const auto& shape = static_cast<const btCapsuleShape&>(*s.shape);
      // Bullet's half height leaves out the round caps. With radius 0.5 and half height 1, the
      // segment runs from -1 to +1 along the up axis and the capsule is 3 long.
      Vec3 half = to_vec(basis.getColumn(shape.getUpAxis())) * shape.getHalfHeight();
      return overlaps(q, Capsule{origin - half, origin + half, shape.getRadius()});
    }
  }
  return false;
}

template <class Query>
struct OverlapCollector : btBroadphaseAabbCallback {
  const Query& query;
  std::uint32_t mask;
  bool triggers;
  std::vector<Collider*>& out;

  OverlapCollector(const Query& q, std::uint32_t m, bool t, std::vector<Collider*>& o)
      : query(q), mask(m), triggers(t), out(o) {}

  bool process(const btBroadphaseProxy* proxy) override {
    // The proxy's group holds its record's layers: most records are passed over on it alone.
    if (!(static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & mask)) return true;
    if (!record_wanted(proxy, mask, triggers)) return true;
    add(*record_of(static_cast<const btCollisionObject*>(proxy->m_clientObject)));
    return true;
  }

  // The record passed because at least one collider matched, so each is checked again. With a mask
  // of layer 2 and a body holding colliders on layers 0 and 2, only the second is tested.
  void add(const BodyRecord& r) {
    for (const ColliderSlot* s : r.colliders) {
      if (!(layer_bit(*s) & mask) || (!triggers && s->collider->is_trigger())) continue;
      if (slot_overlaps(*s, query)) out.push_back(s->collider);
    }
  }
};

// Records on few layers are looked at one by one rather than through the broad phase.
constexpr std::size_t kFewListed = 64;

// Bounds that merely touch count as meeting: a proxy ending at x = 2 meets a query starting at x =
// 2.
bool bounds_meet(const btBroadphaseProxy& p, const btVector3& lo, const btVector3& hi) {
  return p.m_aabbMin.x() <= hi.x() && p.m_aabbMax.x() >= lo.x() && p.m_aabbMin.y() <= hi.y() &&
         p.m_aabbMax.y() >= lo.y() && p.m_aabbMin.z() <= hi.z() && p.m_aabbMax.z() >= lo.z();
}

// Half size of the world-aligned box around a turned one. Half extents (2, 1, 1) turned 45 degrees
// about z reach 0.707 * 2 + 0.707 * 1 = 2.12 in x and y, and 1 in z.
Vec3 box_reach(const Box& b) {
  return glm::abs(b.axes[0]) * b.half.x + glm::abs(b.axes[1]) * b.half.y +
         glm::abs(b.axes[2]) * b.half.z;
}

struct NearestRay : btCollisionWorld::RayResultCallback {
  std::uint32_t mask;
  bool triggers;
  Collider* hit = nullptr;
  btVector3 normal{0, 0, 0};

  // Bullet's default ray test drifts on large boxes (a city's ground); the convex-cast test
  // is exact.
  NearestRay(std::uint32_t m, bool t) : mask(m), triggers(t) {
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    // Lets a body through if one of its colliders matches; addSingleResult then judges the child
    // that was really struck.
    return (static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & mask) &&
           record_wanted(proxy, mask, triggers);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
    if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    // For a compound, Bullet passes the child's index in m_triangleIndex; a plain shape comes
    // without shape info.
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    const ColliderSlot* s = slot_wanted(record_of(r.m_collisionObject), child, mask, triggers);
    // An unwanted collider leaves the closest fraction as it was, so it doesn't hide a wanted one
    // behind it.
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

template <class Query>
bool BulletWorld::collect_listed(const Query& query, Vec3 reach, std::uint32_t mask,
                                 bool include_triggers, std::vector<Collider*>& out) const {
  std::size_t listed = 0;
  each_listed(mask, [&](const std::vector<BodyRecord*>& records) { listed += records.size(); });
  // Gives up before anything is added to `out`, so the caller's fallback can't produce duplicates.
  // 64 records are still handled here, 65 are not.
  if (listed > kFewListed) return false;
  OverlapCollector<Query> collect(query, mask, include_triggers, out);
  const btVector3 lo = to_bt(query.center - reach), hi = to_bt(query.center + reach);
  auto visit = [&](const std::vector<BodyRecord*>& records) {
    for (const BodyRecord* r : records) {
      const btBroadphaseProxy* proxy = r->object->getBroadphaseHandle();
      // An object without a proxy isn't in the world, and the broad phase wouldn't find it either.
      if (!proxy || !bounds_meet(*proxy, lo, hi)) continue;
      if (record_wanted(proxy, mask, include_triggers)) collect.add(*r);
    }
  };
  each_listed(mask, visit);
  return true;
}

template <class Query>
void BulletWorld::collect_overlaps(const Query& query, Vec3 reach, std::uint32_t mask,
                                   bool include_triggers, std::vector<Collider*>& out) const {
  if (mask == 0) return;
  // Kept as an index because push_back may reallocate the vector. Entries that were there before
  // keep their order; only the new ones are sorted.
  const auto first = static_cast<std::ptrdiff_t>(out.size());
  if (!collect_listed(query, reach, mask, include_triggers, out)) {
    OverlapCollector<Query> collect(query, mask, include_triggers, out);
    broadphase_->aabbTest(to_bt(query.center - reach), to_bt(query.center + reach), collect);
  }
  // Records change places in their lists when others leave, so sorting by serial keeps the
  // result's order independent of that and of the route taken.
  std::sort(out.begin() + first, out.end(),
            [](const Collider* a, const Collider* b) { return a->serial() < b->serial(); });
}

void BulletWorld::colliders_on(std::uint32_t mask, bool include_triggers,
                               std::vector<Collider*>& out) const {
  // Unlike the overlap queries, which append, this replaces what the vector held.
  out.clear();
  if (mask == 0) return;
  // Only the lists of the asked layers: a sparse layer costs its few records, not every one.
  auto visit = [&](const std::vector<BodyRecord*>& records) {
    for (const BodyRecord* r : records) {
      if (!r->in_world) continue;
      if (!include_triggers && r->kind == RecordKind::Trigger) continue;
      // A record of its own holds one collider on its owner: its layer decides.
      if (r->kind != RecordKind::Body && !(LayerTable::bit(r->owner->layer()) & mask)) continue;
      for (const ColliderSlot* s : r->colliders) {
        if (!(layer_bit(*s) & mask) || (!include_triggers && s->collider->is_trigger())) continue;
        out.push_back(s->collider);
      }
    }
  };
  each_listed(mask, visit);
  std::sort(out.begin(), out.end(),
            [](const Collider* a, const Collider* b) { return a->serial() < b->serial(); });
}

void BulletWorld::overlap(const Box& query, std::uint32_t mask, bool include_triggers,
                          std::vector<Collider*>& out) const {
  collect_overlaps(query, box_reach(query), mask, include_triggers, out);
}

void BulletWorld::overlap(const Sphere& query, std::uint32_t mask, bool include_triggers,
                          std::vector<Collider*>& out) const {
  collect_overlaps(query, Vec3(query.radius), mask, include_triggers, out);
}

std::optional<RaycastHit> BulletWorld::raycast(Vec3 origin, Vec3 direction, float max_distance,
                                               std::uint32_t mask, bool include_triggers) const {
  float len = glm::length(direction);
  // The negated comparison also turns away a NaN distance; an infinite one passes and is capped
  // below.
  if (len < 1e-9f || !(max_distance > 0.f) || mask == 0) return std::nullopt;
  Vec3 dir = direction / len;
  // Bullet wants a finite segment.
  float reach = std::isfinite(max_distance) ? max_distance : 1e6f;
  btVector3 from = to_bt(origin), to = to_bt(origin + dir * reach);
  NearestRay ray(mask, include_triggers);
  // The ray layers are state of the shared broad phase. They must be put back before any return,
  // or later rays would stay narrowed to this mask.
  const std::uint32_t all = broadphase_->ray_layers();
  broadphase_->set_ray_layers(mask);
  dynamics_->rayTest(from, to, ray);
  broadphase_->set_ray_layers(all);
  if (!ray.hit) return std::nullopt;
  RaycastHit hit;
  hit.collider = ray.hit;
  // The fraction is of the segment's length: 0.2 of a reach of 50 is a distance of 10.
  hit.distance = ray.m_closestHitFraction * reach;
  hit.point = origin + dir * hit.distance;
  // A zero normal is passed on as it is, since normalizing it would divide by zero.
  hit.normal = to_vec(ray.normal.length2() > 0 ? ray.normal.normalized() : ray.normal);
  return hit;
}

}  // namespace skycar::physics
