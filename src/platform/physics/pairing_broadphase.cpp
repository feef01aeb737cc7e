/*
 * Sorts collision objects into bounding-volume trees by pairing class and exact layer group, and
 * turns their movement into overlapping pairs for Bullet. Creating a proxy, moving its box out of
 * its leaf or asking for a new search puts it on the moved list; the next
 * calculateOverlappingPairs searches the partner trees for the listed proxies, drops pairs that
 * have parted, then empties the list. Finding and dropping both read the leaf volumes, not the
 * exact boxes, so they agree on what overlaps. Box, ray and pair searches share one node stack, so
 * one must finish before the next begins.
 */
#include "platform/physics/pairing_broadphase.hpp"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <bit>

namespace skycar::physics {
namespace {

constexpr float kMovingRoom = 0.05f;  // as Bullet's own tree broad phase
constexpr int kSolidLookahead = 3;    // tree levels climbed to re-sort a moved solid

constexpr std::size_t index(PairingClass c) {
  return static_cast<std::size_t>(c);
}

// Which trees a moved proxy of each class searches.
constexpr bool kPartners[3][3] = {
    /* Solid   */ {false, true, true},
    /* Dynamic */ {true, true, true},
    /* Trigger */ {true, true, false},
};

}  // namespace

// The leaf's data points to the proxy, and the proxy points back to its leaf and tree. The
// inherited box stays exact, while the leaf's volume may be larger.
struct PairingBroadphase::Proxy : btBroadphaseProxy {
  Proxy(const btVector3& lo, const btVector3& hi, void* user, int group, int mask)
      : btBroadphaseProxy(lo, hi, user, group, mask) {}
  btDbvtNode* leaf = nullptr;
  PairingClass pairing = PairingClass::Dynamic;
  // Stays valid while trees_ grows, since the vector holds each Tree by unique_ptr.
  Tree* tree = nullptr;
  int moved_at = -1;  // index in moved_, or -1
};

namespace {

// Ray callbacks are box callbacks too.
struct LeafVisitor : btDbvt::ICollide {
  btBroadphaseAabbCallback& callback;
  explicit LeafVisitor(btBroadphaseAabbCallback& c) : callback(c) {}
  void Process(const btDbvtNode* leaf) override {
    callback.process(static_cast<btBroadphaseProxy*>(leaf->data));
  }
};

struct PairFinder : btDbvt::ICollide {
  btOverlappingPairCache& pairs;
  btBroadphaseProxy* self;
  PairFinder(btOverlappingPairCache& p, btBroadphaseProxy* s) : pairs(p), self(s) {}
  void Process(const btDbvtNode* leaf) override {
    auto* other = static_cast<btBroadphaseProxy*>(leaf->data);
    // A dynamic proxy searches the tree it sits in and so meets its own leaf. When both proxies
    // moved, the pair turns up twice, and the hashed cache keeps one entry.
    if (other != self) pairs.addOverlappingPair(self, other);
  }
};

}  // namespace

PairingBroadphase::PairingBroadphase(float solid_room) : solid_room_(solid_room) {
  matrix_.fill(~0u);
}

PairingBroadphase::~PairingBroadphase() {
  struct ProxyFreer : btDbvt::ICollide {
    void Process(const btDbvtNode* leaf) override { delete static_cast<Proxy*>(leaf->data); }
  } freer;
  // The trees own their nodes but not the proxies behind the leaves, so those are freed here.
  // enumLeaves reads the root without checking it, so empty trees are skipped.
  for (auto& tree : trees_)
    if (tree->dbvt.m_root) btDbvt::enumLeaves(tree->dbvt.m_root, freer);
}

// Contact response is tested first, so a static object without it is a Trigger, not a Solid.
PairingClass PairingBroadphase::class_of(const btCollisionObject& object) {
  if (!object.hasContactResponse()) return PairingClass::Trigger;
  return object.isStaticOrKinematicObject() ? PairingClass::Solid : PairingClass::Dynamic;
}

void PairingBroadphase::set_layer_matrix(const std::array<std::uint32_t, 32>& matrix) {
  matrix_ = matrix;
  // Each tree caches its reach, which find_pairs reads, so it has to follow the matrix. No proxy
  // is marked as moved here.
  for (auto& tree : trees_) tree->reach = reach_of(tree->group);
}

std::uint32_t PairingBroadphase::reach_of(std::uint32_t group) const {
  std::uint32_t reach = 0;
  // Each turn clears the lowest set bit: group 0b101 reads matrix entries 0 and 2. Group 0 gives
  // reach 0, so its proxies find no pairs when they move.
  for (std::uint32_t bits = group; bits; bits &= bits - 1)
    reach |= matrix_[static_cast<std::size_t>(std::countr_zero(bits))];
  return reach;
}

PairingBroadphase::Tree& PairingBroadphase::tree_for(PairingClass pairing, std::uint32_t group) {
  // The whole group must match: an object on layers 0 and 1 (group 3) does not share a tree with
  // one on layer 0 alone (group 1).
  for (auto& tree : trees_)
    if (tree->pairing == pairing && tree->group == group) return *tree;
  auto& tree = *trees_.emplace_back(std::make_unique<Tree>(pairing, group, reach_of(group)));
  if (pairing == PairingClass::Solid) tree.dbvt.m_lkhd = kSolidLookahead;
  return tree;
}

btDbvt& PairingBroadphase::tree_of(const Proxy& p) {
  return p.tree->dbvt;
}

btBroadphaseProxy* PairingBroadphase::createProxy(const btVector3& aabb_min,
                                                  const btVector3& aabb_max, int /*shape_type*/,
                                                  void* user, int group, int mask,
                                                  btDispatcher* /*dispatcher*/) {
  auto* p = new Proxy(aabb_min, aabb_max, user, group, mask);
  // The pair cache hashes and orders proxies by this id, so no two live proxies may share one.
  p->m_uniqueId = next_id_++;
  p->pairing = class_of(*static_cast<const btCollisionObject*>(user));
  p->tree = &tree_for(p->pairing, static_cast<std::uint32_t>(group));
  // Needs p->tree from the line above. The leaf starts with the exact box and gets its room the
  // first time the box leaves it.
  p->leaf = tree_of(*p).insert(btDbvtVolume::FromMM(aabb_min, aabb_max), p);
  mark_moved(*p);
  return p;
}

void PairingBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  auto* p = static_cast<Proxy*>(proxy);
  tree_of(*p).remove(p->leaf);
  // Fills the gap with the last entry: destroying A in [A, B, C] leaves [C, B], with C's moved_at
  // now 0. If p is the last entry itself, it is written over itself and popped.
  if (p->moved_at >= 0) {
    Proxy* last = moved_.back();
    moved_[static_cast<std::size_t>(p->moved_at)] = last;
    last->moved_at = p->moved_at;
    moved_.pop_back();
  }
  // The cached pairs point to the proxy, so they must go before it is deleted.
  pairs_.removeOverlappingPairsContainingProxy(p, dispatcher);
  delete p;
}

void PairingBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabb_min,
                                const btVector3& aabb_max, btDispatcher* /*dispatcher*/) {
  auto* p = static_cast<Proxy*>(proxy);
  p->m_aabbMin = aabb_min;
  p->m_aabbMax = aabb_max;
  btDbvtVolume volume = btDbvtVolume::FromMM(aabb_min, aabb_max);
  float room = p->pairing == PairingClass::Solid ? solid_room_ : kMovingRoom;
  // update returns false while the new box still fits the leaf's volume. Otherwise it stores the
  // box grown by the room: with 0.05, a box from 0 to 1 is stored as -0.05 to 1.05, and a further
  // shift of 0.03 needs no new search.
  if (tree_of(*p).update(p->leaf, volume, room)) mark_moved(*p);
}

void PairingBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabb_min,
                                btVector3& aabb_max) const {
  aabb_min = proxy->m_aabbMin;
  aabb_max = proxy->m_aabbMax;
}

void PairingBroadphase::rayTest(const btVector3& from, const btVector3& to,
                                btBroadphaseRayCallback& callback, const btVector3& aabb_min,
                                const btVector3& aabb_max) {
  LeafVisitor visit(callback);
  for (auto& tree : trees_) {
    // One shared layer is enough to visit a tree, so the callback may still be given objects on
    // layers outside the mask.
    if (!tree->dbvt.m_root || !(tree->group & ray_layers_)) continue;
    tree->dbvt.rayTestInternal(tree->dbvt.m_root, from, to, callback.m_rayDirectionInverse,
                               callback.m_signs, callback.m_lambda_max, aabb_min, aabb_max, stack_,
                               visit);
  }
}

void PairingBroadphase::aabbTest(const btVector3& aabb_min, const btVector3& aabb_max,
                                 btBroadphaseAabbCallback& callback) {
  LeafVisitor visit(callback);
  const btDbvtVolume bounds = btDbvtVolume::FromMM(aabb_min, aabb_max);
  // Box queries visit every tree: ray_layers_ does not limit them.
  for (auto& tree : trees_)
    tree->dbvt.collideTVNoStackAlloc(tree->dbvt.m_root, bounds, stack_, visit);
}

void PairingBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
  if (moved_.empty()) return;
  for (Proxy* p : moved_) find_pairs(*p);
  drop_separated_pairs(dispatcher);
  // Cleared only now, because drop_separated_pairs uses moved_at to tell which pairs to test.
  for (Proxy* p : moved_) p->moved_at = -1;
  moved_.clear();
}

void PairingBroadphase::getBroadphaseAabb(btVector3& aabb_min, btVector3& aabb_max) const {
  bool any = false;
  btDbvtVolume all;
  for (const auto& tree : trees_) {
    if (!tree->dbvt.m_root) continue;
    if (any) {
      Merge(all, tree->dbvt.m_root->volume, all);
    } else {
      all = tree->dbvt.m_root->volume;
      any = true;
    }
  }
  // With no proxies the result is a point at the origin. Otherwise it covers the leaf volumes, so
  // it includes their room.
  if (!any) all = btDbvtVolume::FromCR(btVector3(0, 0, 0), 0);
  aabb_min = all.Mins();
  aabb_max = all.Maxs();
}

void PairingBroadphase::search_pairs_again(btBroadphaseProxy* proxy) {
  mark_moved(*static_cast<Proxy*>(proxy));
}

void PairingBroadphase::mark_moved(Proxy& p) {
  // Keeps each proxy on the list once, so that moved_[p.moved_at] is p, which destroyProxy relies
  // on.
  if (p.moved_at >= 0) return;
  p.moved_at = static_cast<int>(moved_.size());
  moved_.push_back(&p);
}

void PairingBroadphase::find_pairs(Proxy& p) {
  PairFinder finder(pairs_, &p);
  // Only the moved proxy's reach is checked, so the layer matrix must be symmetric for a pair to
  // be found whichever side moves.
  const std::uint32_t reach = p.tree->reach;
  for (auto& tree : trees_)
    if (tree->dbvt.m_root && kPartners[index(p.pairing)][index(tree->pairing)] &&
        (tree->group & reach))
      tree->dbvt.collideTVNoStackAlloc(tree->dbvt.m_root, p.leaf->volume, stack_, finder);
}

// Pairs are kept while the tree volumes meet: only pairs with a moved proxy can have parted.
void PairingBroadphase::drop_separated_pairs(btDispatcher* dispatcher) {
  btBroadphasePairArray& all = pairs_.getOverlappingPairArray();
  // The index stays put after a removal, since slot i then holds a pair not yet tested.
  for (int i = 0; i < all.size();) {
    auto* a = static_cast<Proxy*>(all[i].m_pProxy0);
    auto* b = static_cast<Proxy*>(all[i].m_pProxy1);
    if ((a->moved_at >= 0 || b->moved_at >= 0) && !Intersect(a->leaf->volume, b->leaf->volume)) {
      pairs_.removeOverlappingPair(a, b, dispatcher);  // moves the last pair into slot i
      continue;
    }
    ++i;
  }
}

}  // namespace skycar::physics
