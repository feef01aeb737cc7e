#pragma once

// A broad phase that keeps one bounding-volume tree per pairing class and set of layers, so a
// proxy that moves looks only at the trees whose members it can pair with. Scenery and
// kinematic bodies never pair with each other, nor do layers the collision matrix keeps apart
// (rounds with each other or with their shooters' kind): a crowd of them moving costs what it
// can touch, not how crowded it is. Rays and sweeps skip the trees of layers they cannot hit.
#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class btCollisionObject;

namespace skycar::physics {

enum class PairingClass {
  Solid,    // scenery and kinematic bodies: they pair with dynamic bodies and triggers
  Dynamic,  // simulated bodies: they pair with everything
  Trigger,  // contact-free volumes: they pair with everything but triggers
};

class PairingBroadphase final : public btBroadphaseInterface {
 public:
  // `solid_room`: slack kept around a solid's bounds, so a walking robot is re-sorted every few
  // frames rather than every frame.
  explicit PairingBroadphase(float solid_room);
  ~PairingBroadphase() override;
  PairingBroadphase(const PairingBroadphase&) = delete;
  PairingBroadphase& operator=(const PairingBroadphase&) = delete;

  btBroadphaseProxy* createProxy(const btVector3& aabb_min, const btVector3& aabb_max,
                                 int shape_type, void* user, int group, int mask,
                                 btDispatcher* dispatcher) override;
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabb_min, const btVector3& aabb_max,
               btDispatcher* dispatcher) override;
  void getAabb(btBroadphaseProxy* proxy, btVector3& aabb_min, btVector3& aabb_max) const override;
  void rayTest(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& callback,
               const btVector3& aabb_min, const btVector3& aabb_max) override;
  void aabbTest(const btVector3& aabb_min, const btVector3& aabb_max,
                btBroadphaseAabbCallback& callback) override;
  void calculateOverlappingPairs(btDispatcher* dispatcher) override;
  btOverlappingPairCache* getOverlappingPairCache() override { return &pairs_; }
  const btOverlappingPairCache* getOverlappingPairCache() const override { return &pairs_; }
  void getBroadphaseAabb(btVector3& aabb_min, btVector3& aabb_max) const override;
  void printStats() override {}

  // The class a collision object is sorted into, read from its flags when its proxy is made.
  static PairingClass class_of(const btCollisionObject& object);

  // Which layers each layer collides with (a proxy's group holds its layers). Set it before
  // proxies are made again after a change: trees are skipped on it.
  void set_layer_matrix(const std::array<std::uint32_t, 32>& matrix);
  // The layers that objects on any of `group`'s layers may collide with.
  std::uint32_t reach_of(std::uint32_t group) const;
  // Rays and sweeps look only at trees holding one of these layers (all by default).
  void set_ray_layers(std::uint32_t layers) { ray_layers_ = layers; }
  std::uint32_t ray_layers() const { return ray_layers_; }
  std::size_t tree_count() const { return trees_.size(); }
  // The proxy's pairs are searched for at the next pair search, as if it had moved: after the
  // filter came to allow a pair it kept out.
  void search_pairs_again(btBroadphaseProxy* proxy);

 private:
  struct Proxy;
  struct Tree {
    Tree(PairingClass pairing, std::uint32_t group, std::uint32_t reach)
        : pairing(pairing), group(group), reach(reach) {}
    PairingClass pairing;
    std::uint32_t group;
    std::uint32_t reach = ~0u;  // reach_of(group)
    btDbvt dbvt;
  };

  Tree& tree_for(PairingClass pairing, std::uint32_t group);
  btDbvt& tree_of(const Proxy& p);
  void mark_moved(Proxy& p);
  void find_pairs(Proxy& p);
  void drop_separated_pairs(btDispatcher* dispatcher);

  float solid_room_;
  std::array<std::uint32_t, 32> matrix_;
  std::uint32_t ray_layers_ = ~0u;
  std::vector<std::unique_ptr<Tree>> trees_;  // made on first use, never dropped: a few dozen
  btHashedOverlappingPairCache pairs_;
  std::vector<Proxy*> moved_;  // proxies whose tree volume changed since the last pair search
  btNodeStack stack_;          // kept between searches: a search allocates nothing
  int next_id_ = 1;
};

}  // namespace skycar::physics
