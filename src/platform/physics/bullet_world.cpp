#include "platform/physics/bullet_world.hpp"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/layers.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/bullet_convert.hpp"
#include "platform/physics/bullet_shapes.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"

namespace skycar::physics {
namespace {

constexpr float kSleepLinear = 0.15f;
constexpr float kSleepAngular = 0.15f;
constexpr float kSolidRoom = 1.f;  // metres of slack around a moving solid's tree bounds

// Drag as a fraction of velocity lost per second: v /= 1 + drag * dt each step. Bullet damps
// by (1 - d)^dt, so d is chosen to give the same factor at this step length.
float bullet_damping(float drag, float dt) {
  if (drag <= 0.f || dt <= 0.f) return 0.f;
  float per_step = 1.f / (1.f + drag * dt);
  return std::clamp(1.f - std::pow(per_step, 1.f / dt), 0.f, 1.f);
}

btVector3 axis_factors(std::uint32_t flags, std::uint32_t x, std::uint32_t y, std::uint32_t z) {
  return {flags & x ? 0.f : 1.f, flags & y ? 0.f : 1.f, flags & z ? 0.f : 1.f};
}

// Bullet fills a pool of 4096 contact manifolds and collision algorithms up front (3-4 MB, all
// of it touched). A city level keeps far fewer contacts; past the pool Bullet allocates more.
btDefaultCollisionConstructionInfo pool_sizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 512;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
  return info;
}

}  // namespace

std::uint64_t pose_stamp(const GameObject* o, const GameObject* stop) {
  std::uint64_t s = 0;
  for (; o && o != stop; o = o->parent()) s += o->transform().version() + 1;
  return s;
}

ColliderSlot* BodyRecord::slot_at(int child_index) const {
  if (colliders.empty()) return nullptr;
  if (child_index >= 0 && child_index < static_cast<int>(colliders.size()))
    return colliders[static_cast<std::size_t>(child_index)];
  return colliders.front();
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  auto* ra = static_cast<BodyRecord*>(
      static_cast<btCollisionObject*>(a->m_clientObject)->getUserPointer());
  auto* rb = static_cast<BodyRecord*>(
      static_cast<btCollisionObject*>(b->m_clientObject)->getUserPointer());
  if (!ra || !rb) return false;
  return w_.pair_allowed(*ra, *rb);
}

BulletWorld::BulletWorld(World& world)
    : world_(world),
      config_(std::make_unique<btDefaultCollisionConfiguration>(pool_sizes())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<PairingBroadphase>(kSolidRoom)),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<LayeredDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get())),
      filter_(*this) {
  matrix_.fill(0xffffffffu);
  broadphase_->set_layer_matrix(matrix_);
  world_.keep_pose_journal();
  dynamics_->setGravity(to_bt(gravity_));
  // Sleeping and static objects keep their bounds until we move them ourselves.
  dynamics_->setForceUpdateAllAabbs(false);
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
}

BulletWorld::~BulletWorld() {
  for (auto& r : records_) {
    if (!r->object || !r->object->getBroadphaseHandle()) continue;
    if (r->kind == RecordKind::Static) {
      remove_scenery_proxy(*r);
    } else {
      dynamics_->removeCollisionObject(r->object.get());
    }
  }
}

// ---- records ----

BodyRecord& BulletWorld::new_record(RecordKind kind) {
  records_.push_back(std::make_unique<BodyRecord>());
  BodyRecord& r = *records_.back();
  r.kind = kind;
  r.index = records_.size() - 1;
  if (kind == RecordKind::Body) bodies_.push_back(&r);
  if (kind == RecordKind::Trigger) triggers_.push_back(&r);
  return r;
}

void BulletWorld::drop_record(BodyRecord& r) {
  remove_from_world(r);
  unlist(r);
  if (r.kind != RecordKind::Body) {
    auto owner = single_records_.find(r.owner);
    if (owner != single_records_.end() && std::erase(owner->second, &r) && owner->second.empty())
      single_records_.erase(owner);
  }
  if (r.kind == RecordKind::Body) std::erase(bodies_, &r);
  if (r.kind == RecordKind::Trigger) std::erase(triggers_, &r);
  std::size_t i = r.index;
  if (i + 1 != records_.size()) {
    std::swap(records_[i], records_.back());
    records_[i]->index = i;
  }
  records_.pop_back();
}

void BulletWorld::add_to_world(BodyRecord& r) {
  if (r.object->getBroadphaseHandle()) return;
  int group = static_cast<int>(r.layers ? r.layers : 1u);
  if (r.kind == RecordKind::Body) {
    dynamics_->addRigidBody(r.body(), group, -1);
  } else if (r.kind == RecordKind::Static) {
    add_scenery_proxy(r, group);
  } else {
    dynamics_->addCollisionObject(r.object.get(), group, -1);
  }
  in_world_.insert(r.object.get());
  r.in_world = true;
}

void BulletWorld::remove_from_world(BodyRecord& r) {
  if (!r.object || !r.object->getBroadphaseHandle()) return;
  wake_neighbours(*r.object);
  in_world_.erase(r.object.get());
  r.in_world = false;
  if (r.kind == RecordKind::Body) {
    dynamics_->removeRigidBody(r.body());
  } else if (r.kind == RecordKind::Static) {
    remove_scenery_proxy(r);
  } else {
    dynamics_->removeCollisionObject(r.object.get());
  }
}

// Scenery lives in the broad phase only, not in Bullet's list of objects: that list is walked
// several times a step (bounds, kinematic state, islands), and scenery needs none of it. Pairs,
// contacts and queries all come from the broad phase.
void BulletWorld::add_scenery_proxy(BodyRecord& r, int group) {
  btCollisionObject& o = *r.object;
  o.setIslandTag(-1);  // as Bullet marks static objects for its islands
  o.setCompanionId(-1);
  btVector3 lo, hi;
  o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
  const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                            gContactBreakingThreshold);
  o.setBroadphaseHandle(broadphase_->createProxy(lo - threshold, hi + threshold,
                                                 o.getCollisionShape()->getShapeType(), &o, group,
                                                 -1, dispatcher_.get()));
}

void BulletWorld::remove_scenery_proxy(BodyRecord& r) {
  btBroadphaseProxy* proxy = r.object->getBroadphaseHandle();
  broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(proxy, dispatcher_.get());
  broadphase_->destroyProxy(proxy, dispatcher_.get());
  r.object->setBroadphaseHandle(nullptr);
}

// Re-runs the pair filter for this object: existing pairs go, new ones are found at once.
void BulletWorld::refresh_filter(BodyRecord& r) {
  btBroadphaseProxy* proxy = r.object->getBroadphaseHandle();
  if (!proxy) return;
  proxy->m_collisionFilterGroup = static_cast<int>(r.layers ? r.layers : 1u);
  dynamics_->refreshBroadphaseProxy(r.object.get());
}

// Bodies resting on something that goes away must not stay asleep in mid-air.
void BulletWorld::wake_neighbours(const btCollisionObject& obj) {
  int n = dispatcher_->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const btCollisionObject* other = nullptr;
    if (m->getBody0() == &obj) other = m->getBody1();
    if (m->getBody1() == &obj) other = m->getBody0();
    if (other && in_world_.count(other) && !other->isStaticOrKinematicObject())
      const_cast<btCollisionObject*>(other)->activate();
  }
}

// `force`: the pair filter's answer may have changed for other reasons (colliders came or went).
void BulletWorld::update_layers(BodyRecord& r, bool force) {
  std::uint32_t layers = 0;
  for (ColliderSlot* s : r.colliders) layers |= LayerTable::bit(s->layer);
  if (layers == r.layers && !force) return;
  r.layers = layers;
  relist(r);
  refresh_filter(r);
}

void BulletWorld::layer_changed(Collider& c) {
  ColliderSlot* s = c.slot_;
  if (!s) return;
  s->layer = c.game_object().layer();
  if (s->record) update_layers(*s->record);
}

void BulletWorld::relist(BodyRecord& r) {
  unlist(r);
  if (r.layers == 0) return;
  const bool single = (r.layers & (r.layers - 1)) == 0;
  r.listed = single ? std::countr_zero(r.layers) : static_cast<int>(kMixedLayers);
  auto& list = listed_[static_cast<std::size_t>(r.listed)];
  r.listed_at = list.size();
  list.push_back(&r);
}

void BulletWorld::unlist(BodyRecord& r) {
  if (r.listed < 0) return;
  auto& list = listed_[static_cast<std::size_t>(r.listed)];
  list[r.listed_at] = list.back();
  list[r.listed_at]->listed_at = r.listed_at;
  list.pop_back();
  r.listed = -1;
}

// ---- colliders ----

ColliderSlot* BulletWorld::add_collider(Collider& c) {
  ColliderSlot& s = slots_[&c];  // the map's node holds it: one allocation, a fixed address
  s.collider = &c;
  s.layer = c.game_object().layer();
  s.scale = shape_pose(c).scale;
  s.shape = make_shape(c, s.scale);
  home(s);
  return &s;
}

void BulletWorld::remove_collider(Collider& c) {
  auto it = slots_.find(&c);
  if (it == slots_.end()) return;
  unhome(it->second);
  contacts_.forget(c);
  slots_.erase(it);
}

void BulletWorld::rebuild_collider(Collider& c) {
  auto it = slots_.find(&c);
  if (it == slots_.end()) return;
  ColliderSlot& s = it->second;
  bool was_trigger = s.record && s.record->kind == RecordKind::Trigger;
  unhome(s);
  // A collider that turns into a trigger (or back) starts afresh.
  if (was_trigger != c.is_trigger()) contacts_.forget(c);
  s.scale = shape_pose(c).scale;
  s.shape = make_shape(c, s.scale);
  home(s);
}

Rigidbody* BulletWorld::registered_body_above(const GameObject* o, const Rigidbody* skip) const {
  auto registered = [skip](const Rigidbody& rb) { return &rb != skip && rb.record_; };
  for (; o; o = o->parent())
    if (Rigidbody* rb = o->find_component<Rigidbody>(registered)) return rb;
  return nullptr;
}

// Puts a homeless slot where it belongs: into the nearest body, or a record of its own.
void BulletWorld::home(ColliderSlot& s) {
  Rigidbody* rb = registered_body_above(&s.collider->game_object(), nullptr);
  if (rb && !s.collider->is_trigger()) {
    attach_to_body(s, *rb->record_);
  } else {
    attach_single(s, rb);
  }
}

void BulletWorld::unhome(ColliderSlot& s) {
  BodyRecord* r = s.record;
  if (!r) return;
  if (r->kind == RecordKind::Body) {
    detach_from_body(s);
    return;
  }
  if (r->kind == RecordKind::Trigger && r->rigidbody && r->rigidbody->record_)
    std::erase(r->rigidbody->record_->riders, &s);
  s.record = nullptr;
  drop_record(*r);
}

void BulletWorld::attach_single(ColliderSlot& s, Rigidbody* rides_on) {
  bool trigger = s.collider->is_trigger();
  BodyRecord& r = new_record(trigger ? RecordKind::Trigger : RecordKind::Static);
  r.rigidbody = trigger ? rides_on : nullptr;
  r.owner = &s.collider->game_object();
  single_records_[r.owner].push_back(&r);
  r.colliders = {&s};
  s.record = &r;
  s.child = -1;
  r.object = std::make_unique<btCollisionObject>();
  r.object->setUserPointer(&r);
  r.object->setCollisionShape(s.shape.get());
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  r.object->setCollisionFlags(flags);
  r.layers = LayerTable::bit(s.layer);
  relist(r);
  place(s);
  r.stamp = pose_stamp(r.owner);
  add_to_world(r);
  // Scenery sleeps; a trigger stays awake for its first step to see what is already inside.
  r.moved = true;
  r.object->setActivationState(trigger ? ACTIVE_TAG : ISLAND_SLEEPING);
  if (trigger && rides_on) rides_on->record_->riders.push_back(&s);
}

// Moves a single record's object to its collider's pose (rebuilding the shape on a new scale).
void BulletWorld::place(ColliderSlot& s) {
  BodyRecord& r = *s.record;
  ShapePose p = shape_pose(*s.collider);
  if (!same_scale(p.scale, s.scale)) {
    s.scale = p.scale;
    s.shape = make_shape(*s.collider, s.scale);
    r.object->setCollisionShape(s.shape.get());
    if (btBroadphaseProxy* proxy = r.object->getBroadphaseHandle())
      broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(proxy, dispatcher_.get());
  }
  r.object->setWorldTransform(to_bt(p.position, p.rotation));
  if (r.kind == RecordKind::Static) {
    move_scenery_bounds(r);
  } else if (r.object->getBroadphaseHandle()) {
    dynamics_->updateSingleAabb(r.object.get());
  }
}

// Scenery that game code moves (an enemy's collider without a body) stays out of Bullet's
// list of objects: its bounds are handed to the broad phase here.
void BulletWorld::move_scenery_bounds(BodyRecord& r) {
  btBroadphaseProxy* proxy = r.object->getBroadphaseHandle();
  if (!proxy) return;
  btVector3 lo, hi;
  r.object->getCollisionShape()->getAabb(r.object->getWorldTransform(), lo, hi);
  const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                            gContactBreakingThreshold);
  broadphase_->setAabb(proxy, lo - threshold, hi + threshold, dispatcher_.get());
}

namespace {
btTransform child_transform(const GameObject& owner, const Collider& c) {
  ShapePose p = shape_pose(c);
  return object_pose(owner).inverse() * to_bt(p.position, p.rotation);
}
}  // namespace

void BulletWorld::attach_to_body(ColliderSlot& s, BodyRecord& body) {
  ShapePose p = shape_pose(*s.collider);
  if (!same_scale(p.scale, s.scale)) {
    s.scale = p.scale;
    s.shape = make_shape(*s.collider, s.scale);
  }
  s.child = body.compound->getNumChildShapes();
  body.compound->addChildShape(child_transform(*body.owner, *s.collider), s.shape.get());
  body.colliders.push_back(&s);
  s.record = &body;
  s.stamp = pose_stamp(&s.collider->game_object(), body.owner);
  colliders_changed(body);
}

// After a collider joined or left: shape, mass, swept test, layers and bounds follow.
void BulletWorld::colliders_changed(BodyRecord& body) {
  choose_shape(body);
  update_mass(body);
  update_ccd(body);
  update_layers(body, true);
  if (body.object->getBroadphaseHandle()) dynamics_->updateSingleAabb(body.object.get());
  wake(body);
}

void BulletWorld::detach_from_body(ColliderSlot& s) {
  BodyRecord& body = *s.record;
  auto i = static_cast<std::size_t>(s.child);
  // Bullet moves the last child into the freed place; mirror that.
  body.compound->removeChildShapeByIndex(s.child);
  body.compound->recalculateLocalAabb();
  body.colliders[i] = body.colliders.back();
  body.colliders.pop_back();
  if (i < body.colliders.size()) body.colliders[i]->child = static_cast<int>(i);
  s.record = nullptr;
  s.child = -1;
  colliders_changed(body);
}

void BulletWorld::update_child(ColliderSlot& s) {
  BodyRecord& body = *s.record;
  body.compound->updateChildTransform(s.child, child_transform(*body.owner, *s.collider), true);
  s.stamp = pose_stamp(&s.collider->game_object(), body.owner);
  choose_shape(body);
  if (body.object->getBroadphaseHandle()) dynamics_->updateSingleAabb(body.object.get());
}

// ---- bodies ----

BodyRecord* BulletWorld::add_body(Rigidbody& rb) {
  if (rb.record_) return rb.record_;
  BodyRecord& r = new_record(RecordKind::Body);
  r.rigidbody = &rb;
  r.owner = &rb.game_object();
  r.kinematic = rb.is_kinematic();
  r.compound = std::make_unique<btCompoundShape>();
  // No motion state: poses are read from and written to the body itself, one object fewer
  // for every step's walk over the bodies to touch.
  btRigidBody::btRigidBodyConstructionInfo info(r.kinematic ? 0.f : std::max(rb.mass(), 1e-6f),
                                                nullptr, r.compound.get());
  info.m_startWorldTransform = object_pose(*r.owner);
  auto body = std::make_unique<btRigidBody>(info);
  body->setUserPointer(&r);
  body->setSleepingThresholds(kSleepLinear, kSleepAngular);
  if (r.kinematic)
    body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
  r.object = std::move(body);
  r.stamp = pose_stamp(r.owner);
  rb.record_ = &r;
  // Its colliders first, so that its proxy is made once, with their layers and bounds.
  adopt_colliders(*r.owner, r);
  add_to_world(r);
  apply_settings(r);
  if (!r.kinematic) {
    r.body()->setLinearVelocity(to_bt(rb.velocity_) * r.body()->getLinearFactor());
    r.body()->setAngularVelocity(to_bt(rb.angular_velocity_) * r.body()->getAngularFactor());
  }
  wake(r);
  return &r;
}

// Colliders below `o` that have no nearer body join `body`.
void BulletWorld::adopt_colliders(GameObject& o, BodyRecord& body) {
  for (const auto& component : o.components()) {
    auto* c = dynamic_cast<Collider*>(component.get());
    ColliderSlot* s = c && !c->pending_destroy() ? c->slot_ : nullptr;
    if (!s || s->record == &body) continue;
    unhome(*s);
    home(*s);
  }
  for (GameObject* child : o.children()) {
    auto registered = [](const Rigidbody& rb) { return rb.record_ != nullptr; };
    if (!child->find_component<Rigidbody>(registered)) adopt_colliders(*child, body);
  }
}

void BulletWorld::remove_body(Rigidbody& rb) {
  BodyRecord* r = rb.record_;
  if (!r) return;
  rb.velocity_ = to_vec(r->body()->getLinearVelocity());
  rb.angular_velocity_ = to_vec(r->body()->getAngularVelocity());
  remove_from_world(*r);
  rb.record_ = nullptr;
  // Its colliders fall back to the next body up, or become scenery.
  auto colliders = std::move(r->colliders);
  auto riders = std::move(r->riders);
  r->colliders.clear();
  r->riders.clear();
  for (ColliderSlot* s : riders) {
    s->record->rigidbody = nullptr;
    unhome(*s);
  }
  drop_record(*r);
  for (ColliderSlot* s : colliders) {
    s->record = nullptr;
    s->child = -1;
    home(*s);
  }
  for (ColliderSlot* s : riders) home(*s);
}

// The body's component is going away outside the frame (world teardown): let go of it
// without re-homing anything, since the objects around it may already be gone.
void BulletWorld::discard_body(Rigidbody& rb) {
  BodyRecord* r = rb.record_;
  if (!r) return;
  rb.record_ = nullptr;
  for (ColliderSlot* s : r->colliders) {
    s->record = nullptr;
    s->child = -1;
  }
  for (ColliderSlot* s : r->riders) s->record->rigidbody = nullptr;
  r->colliders.clear();
  r->riders.clear();
  drop_record(*r);
}

void BulletWorld::update_mass(BodyRecord& r) {
  btRigidBody* b = r.body();
  if (r.kinematic) {
    b->setMassProps(0.f, btVector3(0, 0, 0));
  } else {
    float m = std::max(r.rigidbody->mass(), 1e-6f);
    btVector3 inertia(0, 0, 0);
    if (r.compound->getNumChildShapes() > 0)
      r.object->getCollisionShape()->calculateLocalInertia(m, inertia);
    b->setMassProps(m, inertia);
  }
  b->updateInertiaTensor();
  // setMassProps rescales gravity; put the intended one back.
  bool gravity = r.rigidbody->use_gravity() && !r.kinematic;
  b->setGravity(gravity ? to_bt(gravity_) : btVector3(0, 0, 0));
}

// A body made of one collider centred on its object uses that shape directly: Bullet's swept
// test for fast bodies only works on convex shapes, and the inertia is exact. Otherwise the
// compound of all its colliders.
void BulletWorld::choose_shape(BodyRecord& r) {
  btCollisionShape* want = r.compound.get();
  if (r.colliders.size() == 1) {
    const btTransform& t = r.compound->getChildTransform(0);
    bool centred = t.getOrigin().length2() < 1e-12f && std::abs(t.getRotation().w()) > 1.f - 1e-6f;
    if (centred) want = r.colliders.front()->shape.get();
  }
  if (r.object->getCollisionShape() == want) return;
  r.object->setCollisionShape(want);
  if (btBroadphaseProxy* proxy = r.object->getBroadphaseHandle())
    broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(proxy, dispatcher_.get());
}

// Fast small bodies get a swept test so they don't pass through thin walls.
void BulletWorld::update_ccd(BodyRecord& r) {
  btRigidBody* b = r.body();
  if (r.kinematic || r.compound->getNumChildShapes() == 0) {
    b->setCcdMotionThreshold(0.f);
    return;
  }
  btVector3 mn, mx;
  r.object->getCollisionShape()->getAabb(btTransform::getIdentity(), mn, mx);
  btVector3 half = (mx - mn) * 0.5f;
  float smallest = std::min({half.x(), half.y(), half.z()});
  b->setCcdMotionThreshold(smallest);
  b->setCcdSweptSphereRadius(smallest * 0.5f);
}

void BulletWorld::apply_settings(BodyRecord& r) {
  namespace rc = rigidbody_constraints;
  Rigidbody& rb = *r.rigidbody;
  btRigidBody* b = r.body();
  if (rb.is_kinematic() != r.kinematic) {
    // Bullet sorts bodies into static and moving at insertion: take it out and back in.
    bool in_world = b->getBroadphaseHandle() != nullptr;
    if (in_world) remove_from_world(r);
    r.kinematic = rb.is_kinematic();
    int flags = b->getCollisionFlags();
    if (r.kinematic) {
      flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
      b->setInterpolationWorldTransform(b->getWorldTransform());
    } else {
      flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    b->setCollisionFlags(flags);
    update_mass(r);
    if (in_world) add_to_world(r);
  } else {
    update_mass(r);
  }
  int flags = b->getFlags();
  if (rb.use_gravity() && !r.kinematic) {
    flags &= ~BT_DISABLE_WORLD_GRAVITY;
  } else {
    flags |= BT_DISABLE_WORLD_GRAVITY;
  }
  b->setFlags(flags);
  b->setDamping(bullet_damping(rb.drag(), damping_dt_),
                bullet_damping(rb.angular_drag(), damping_dt_));
  std::uint32_t c = rb.constraints();
  b->setLinearFactor(
      axis_factors(c, rc::kFreezePositionX, rc::kFreezePositionY, rc::kFreezePositionZ));
  b->setAngularFactor(
      axis_factors(c, rc::kFreezeRotationX, rc::kFreezeRotationY, rc::kFreezeRotationZ));
  update_ccd(r);
  wake(r);
}

void BulletWorld::set_velocity(BodyRecord& r, Vec3 v) {
  btRigidBody* b = r.body();
  b->setLinearVelocity(to_bt(v) * b->getLinearFactor());
  if (v != Vec3(0.f)) wake(r);
}

void BulletWorld::wake(BodyRecord& r) {
  if (r.kind == RecordKind::Body && !r.kinematic) r.object->activate(true);
}

void BulletWorld::put_to_sleep(BodyRecord& r) {
  btRigidBody* b = r.body();
  b->setLinearVelocity(btVector3(0, 0, 0));
  b->setAngularVelocity(btVector3(0, 0, 0));
  b->setActivationState(ISLAND_SLEEPING);
}

void BulletWorld::teleport(BodyRecord& r, Vec3 position, Quat rotation) {
  r.owner->transform().set_position_and_rotation(position, rotation);
  btTransform t = object_pose(*r.owner);
  btRigidBody* b = r.body();
  b->setWorldTransform(t);
  b->setInterpolationWorldTransform(t);
  r.stamp = pose_stamp(r.owner);
  if (b->getBroadphaseHandle()) dynamics_->updateSingleAabb(b);
  wake(r);
}

int BulletWorld::awake_body_count() const {
  int n = 0;
  for (const BodyRecord* r : bodies_) n += r->object->isActive() ? 1 : 0;
  return n;
}

// ---- world settings ----

void BulletWorld::set_gravity(Vec3 g) {
  gravity_ = g;
  dynamics_->setGravity(to_bt(g));
  // Bullet only updates awake bodies; sleeping ones would wake with the old gravity.
  for (BodyRecord* r : bodies_) update_mass(*r);
}

void BulletWorld::set_layer_collision(int a, int b, bool collide) {
  if (a < 0 || b < 0 || a >= 32 || b >= 32) return;
  auto ua = static_cast<std::size_t>(a), ub = static_cast<std::size_t>(b);
  if (collide) {
    matrix_[ua] |= 1u << b;
    matrix_[ub] |= 1u << a;
  } else {
    matrix_[ua] &= ~(1u << b);
    matrix_[ub] &= ~(1u << a);
  }
  broadphase_->set_layer_matrix(matrix_);
  for (auto& r : records_) refresh_filter(*r);
}

bool BulletWorld::layers_collide(int a, int b) const {
  if (a < 0 || b < 0 || a >= 32 || b >= 32) return false;
  return (matrix_[static_cast<std::size_t>(a)] >> b) & 1u;
}

namespace {
std::pair<std::uint64_t, std::uint64_t> ordered(std::uint64_t a, std::uint64_t b) {
  return a < b ? std::pair{a, b} : std::pair{b, a};
}
}  // namespace

void BulletWorld::ignore_collision(Collider& a, Collider& b, bool ignore) {
  auto key = ordered(a.serial(), b.serial());
  std::pair turned{key.second, key.first};
  if (ignore) {
    ignored_.insert(key);
    ignored_by_higher_.insert(turned);
  } else {
    ignored_.erase(key);
    ignored_by_higher_.erase(turned);
  }
  if (a.slot_ && b.slot_ && a.slot_->record && b.slot_->record)
    refilter_pair(*a.slot_->record, *b.slot_->record);
}

// Only the two records' pair is looked at again: their contacts with others are kept.
void BulletWorld::refilter_pair(BodyRecord& a, BodyRecord& b) {
  btBroadphaseProxy* pa = a.object->getBroadphaseHandle();
  btBroadphaseProxy* pb = b.object->getBroadphaseHandle();
  if (!pa || !pb) return;
  if (pair_allowed(a, b)) {
    broadphase_->search_pairs_again(pa);
  } else {
    broadphase_->getOverlappingPairCache()->removeOverlappingPair(pa, pb, dispatcher_.get());
  }
}

bool BulletWorld::ignoring(const Collider& a, const Collider& b) const {
  return ignored_.count(ordered(a.serial(), b.serial())) > 0;
}

// Each set is sorted by its first serial, so a collider's entries are one range in each.
void BulletWorld::forget(const Collider& c) {
  const std::uint64_t s = c.serial();
  auto drop = [s](auto& own, auto& other) {
    auto first = own.lower_bound({s, 0}), last = own.lower_bound({s + 1, 0});
    for (auto it = first; it != last; ++it) other.erase({it->second, it->first});
    own.erase(first, last);
  };
  drop(ignored_, ignored_by_higher_);
  drop(ignored_by_higher_, ignored_);
}

bool BulletWorld::pair_allowed(const BodyRecord& a, const BodyRecord& b) const {
  if (&a == &b || a.colliders.empty() || b.colliders.empty()) return false;
  bool ta = a.kind == RecordKind::Trigger, tb = b.kind == RecordKind::Trigger;
  if (ta && tb) return false;
  if (ta || tb) {
    // A trigger needs a body on one side, and doesn't report the body it rides on.
    Rigidbody* rba = a.rigidbody;
    Rigidbody* rbb = b.rigidbody;
    if (!rba && !rbb) return false;
    if (rba && rba == rbb) return false;
  } else if (!a.is_dynamic() && !b.is_dynamic()) {
    return false;
  }
  bool layers_meet = false;
  for (std::uint32_t bits = a.layers; bits && !layers_meet; bits &= bits - 1)
    layers_meet = (matrix_[static_cast<std::size_t>(std::countr_zero(bits))] & b.layers) != 0;
  if (!layers_meet) return false;
  if (ignored_.empty()) return true;
  for (const ColliderSlot* sa : a.colliders)
    for (const ColliderSlot* sb : b.colliders)
      if (!ignored_.count(ordered(sa->collider->serial(), sb->collider->serial()))) return true;
  return false;
}

}  // namespace skycar::physics
