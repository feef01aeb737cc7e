#pragma once

// The Bullet side of the physics system. Private to the physics folder.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/physics/contact_tracker.hpp"
#include "platform/physics/layered_dynamics_world.hpp"
#include "platform/physics/overlap_math.hpp"
#include "platform/physics/pairing_broadphase.hpp"
#include "platform/physics/physics_system.hpp"

namespace skycar {
class Collider;
class GameObject;
class Rigidbody;
}  // namespace skycar

namespace skycar::physics {

struct BodyRecord;

// One collider as Bullet sees it: its shape and where it lives.
struct ColliderSlot {
  Collider* collider = nullptr;
  BodyRecord* record = nullptr;
  std::unique_ptr<btCollisionShape> shape;
  int child = -1;           // index in the body's compound shape; -1 in a record of its own
  Vec3 scale{1.f};          // the object scale the shape was built for
  std::uint64_t stamp = 0;  // pose stamp at the last push (up to the body's object for children)
  int layer = 0;
};

enum class RecordKind {
  Static,   // one collider, no body: scenery
  Trigger,  // one trigger collider, riding on a body or not
  Body      // a Rigidbody and its colliders as one compound
};

// One Bullet collision object. What every step's walk over the bodies reads comes first, so
// it spans few cache lines.
struct BodyRecord {
  std::unique_ptr<btCollisionObject> object;  // a btRigidBody for kind Body
  GameObject* owner = nullptr;                // object whose pose the collision object takes
  std::uint64_t stamp = 0;                    // pose stamp of `owner` at the last push or pull
  std::vector<ColliderSlot*> colliders;       // Body: in compound child order; otherwise one
  RecordKind kind = RecordKind::Static;
  bool kinematic = false;
  bool moved = true;  // pushed before this step: kept awake for it
  bool was_active = false;
  bool has_target = false;
  Vec3 target_position{0.f};
  Quat target_rotation{1.f, 0.f, 0.f, 0.f};
  Vec3 velocity_before_step{0.f};
  Rigidbody* rigidbody = nullptr;  // Body: its owner; Trigger: the body it follows

  std::unique_ptr<btCompoundShape> compound;  // Body only
  std::vector<ColliderSlot*> riders;          // Body: triggers that follow it
  std::uint32_t layers = 0;                   // union of the colliders' layer bits
  std::size_t index = 0;                      // position in BulletWorld::records_
  int listed = -1;                            // which of BulletWorld::listed_ holds it; -1 none
  std::size_t listed_at = 0;
  bool in_world = false;  // its object is in the Bullet world

  btRigidBody* body() const { return static_cast<btRigidBody*>(object.get()); }
  ColliderSlot* slot_at(int child_index) const;
  bool is_dynamic() const { return kind == RecordKind::Body && !kinematic; }
};

class BulletWorld;

class PairFilter : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const BulletWorld& w) : w_(w) {}
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

 private:
  const BulletWorld& w_;
};

class BulletWorld {
 public:
  explicit BulletWorld(World& world);
  ~BulletWorld();
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  // Colliders and bodies joining and leaving the simulation.
  ColliderSlot* add_collider(Collider& c);
  void remove_collider(Collider& c);
  void rebuild_collider(Collider& c);
  void layer_changed(Collider& c);
  BodyRecord* add_body(Rigidbody& rb);
  void remove_body(Rigidbody& rb);
  void discard_body(Rigidbody& rb);
  void apply_settings(BodyRecord& r);
  void set_velocity(BodyRecord& r, Vec3 v);
  void wake(BodyRecord& r);
  void put_to_sleep(BodyRecord& r);
  void teleport(BodyRecord& r, Vec3 position, Quat rotation);

  // One simulation step: push poses, simulate, pull poses, work out contact events.
  void step(float dt);
  void deliver_events();

  Vec3 gravity() const { return gravity_; }
  void set_gravity(Vec3 g);
  void set_layer_collision(int a, int b, bool collide);
  bool layers_collide(int a, int b) const;
  void ignore_collision(Collider& a, Collider& b, bool ignore);
  bool ignoring(const Collider& a, const Collider& b) const;
  void forget(const Collider& c);  // drops a destroyed collider's ignore entries

  // The colliders found are added to `out`, in creation order after what it held.
  void overlap(const Box& query, std::uint32_t mask, bool include_triggers,
               std::vector<Collider*>& out) const;
  void overlap(const Sphere& query, std::uint32_t mask, bool include_triggers,
               std::vector<Collider*>& out) const;
  std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float max_distance,
                                    std::uint32_t mask, bool include_triggers) const;
  // Emptied first, then filled in creation order.
  void colliders_on(std::uint32_t mask, bool include_triggers, std::vector<Collider*>& out) const;

  bool pair_allowed(const BodyRecord& a, const BodyRecord& b) const;
  int body_count() const { return static_cast<int>(bodies_.size()); }
  int awake_body_count() const;
  int collider_count() const { return static_cast<int>(slots_.size()); }

 private:
  BodyRecord& new_record(RecordKind kind);
  void drop_record(BodyRecord& r);
  void add_to_world(BodyRecord& r);
  void remove_from_world(BodyRecord& r);
  void add_scenery_proxy(BodyRecord& r, int group);
  void remove_scenery_proxy(BodyRecord& r);
  void refresh_filter(BodyRecord& r);
  void refilter_pair(BodyRecord& a, BodyRecord& b);
  void wake_neighbours(const btCollisionObject& obj);
  void place(ColliderSlot& s);
  void move_scenery_bounds(BodyRecord& r);
  void attach_to_body(ColliderSlot& s, BodyRecord& body);
  void colliders_changed(BodyRecord& body);
  void detach_from_body(ColliderSlot& s);
  void attach_single(ColliderSlot& s, Rigidbody* rides_on);
  void home(ColliderSlot& s);
  void unhome(ColliderSlot& s);
  void update_child(ColliderSlot& s);
  void update_mass(BodyRecord& r);
  void update_layers(BodyRecord& r, bool force = false);
  void relist(BodyRecord& r);
  void unlist(BodyRecord& r);
  // Visits the record lists a search of `mask` must see: each asked layer's and the mixed one.
  template <class Visit>
  void each_listed(std::uint32_t mask, Visit&& visit) const {
    for (std::uint32_t bits = mask; bits; bits &= bits - 1)
      visit(listed_[static_cast<std::size_t>(std::countr_zero(bits))]);
    visit(listed_[kMixedLayers]);
  }
  template <class Query>
  bool collect_listed(const Query& query, Vec3 reach, std::uint32_t mask, bool include_triggers,
                      std::vector<Collider*>& out) const;
  template <class Query>
  void collect_overlaps(const Query& query, Vec3 reach, std::uint32_t mask, bool include_triggers,
                        std::vector<Collider*>& out) const;
  void update_ccd(BodyRecord& r);
  void choose_shape(BodyRecord& r);
  void push_poses();
  void push_single(BodyRecord& r);
  void push_moved(GameObject& o);
  void push_body(BodyRecord& r);
  void pull_poses();
  void settle_after_step();
  void collect_contacts();
  Rigidbody* registered_body_above(const GameObject* o, const Rigidbody* skip) const;
  void adopt_colliders(GameObject& o, BodyRecord& body);

  World& world_;
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<PairingBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<LayeredDynamicsWorld> dynamics_;
  PairFilter filter_;

  std::unordered_map<const Collider*, ColliderSlot> slots_;
  std::vector<std::unique_ptr<BodyRecord>> records_;
  // Objects now in the Bullet world. Bullet's predictive contacts of fast bodies can still
  // name an object removed since the last step, so neighbours are only touched if listed.
  std::unordered_set<const btCollisionObject*> in_world_;
  std::vector<BodyRecord*> bodies_;    // kind Body, in creation order
  std::vector<BodyRecord*> triggers_;  // kind Trigger
  // Objects that own records of their own (scenery, triggers), with those records.
  std::unordered_map<const GameObject*, std::vector<BodyRecord*>> single_records_;
  // Records by layer: one list per layer for those whose colliders share one, and a last list
  // for those that span several. A query of a sparse layer visits its few records instead of
  // every collider in its box.
  static constexpr std::size_t kMixedLayers = 32;
  std::array<std::vector<BodyRecord*>, kMixedLayers + 1> listed_;
  std::array<std::uint32_t, 32> matrix_;
  std::set<std::pair<std::uint64_t, std::uint64_t>> ignored_;            // (lower serial, higher)
  std::set<std::pair<std::uint64_t, std::uint64_t>> ignored_by_higher_;  // the same, turned
  Vec3 gravity_{0.f, -9.81f, 0.f};
  float damping_dt_ = 0.02f;
  ContactTracker contacts_;
};

// Sum of the transform versions from `o` up to (not including) `stop`: grows whenever any of
// those transforms is written.
std::uint64_t pose_stamp(const GameObject* o, const GameObject* stop = nullptr);

}  // namespace skycar::physics
