/*
 * Holds the changes to a scene node that reach beyond its own fields. Tag, active state, parent
 * and new components are passed on to the world, while layer changes and messages go to the node's
 * components. Setters return early when the value is unchanged, so nobody is told twice.
 */
#include "platform/core/game_object.hpp"

#include <algorithm>

#include "platform/core/world.hpp"

namespace skycar {

GameObject::GameObject(World& world, std::string name)
    : world_(world), transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::set_tag(std::string tag) {
  if (tag == tag_) return;
  // Runs before the assignment because the world is given both the old and the new tag, and the
  // move below empties `tag`.
  world_.retag(*this, tag_, tag);
  tag_ = std::move(tag);
}

void GameObject::pose_written() {
  // Lists an object once per generation: with 4 here and 5 in the world it is added and takes 5,
  // and later writes return early until the world's number changes.
  if (pose_generation_ == world_.pose_generation_ || !world_.pose_journal_kept_) return;
  pose_generation_ = world_.pose_generation_;
  world_.pose_journal_.push_back(this);
}

void GameObject::set_layer(int layer) {
  if (layer == layer_) return;
  layer_ = layer;
  for (auto& c : components_) c->on_layer_changed();
}

void GameObject::set_layer(std::string_view layer_name) {
  set_layer(world_.layers().layer(layer_name));
}

void GameObject::set_active(bool active) {
  if (active_self_ == active) return;
  active_self_ = active;
  bool parent_active = parent_ ? parent_->active_in_hierarchy_ : true;
  // Under an inactive parent this passes false even for set_active(true); active_self_ still
  // remembers the wish.
  world_.propagate_active(*this, parent_active && active);
}

bool GameObject::persistent() const {
  const GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->persistent_;
}

void GameObject::set_parent(GameObject* parent, bool keep_world_transform) {
  if (parent == parent_ || parent == this) return;
  // Read before the parent changes, since afterwards the same local values could give another
  // world pose.
  Vec3 pos = transform_.position();
  Quat rot = transform_.rotation();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keep_world_transform) transform_.set_position_and_rotation(pos, rot);
  pose_written();  // its place in the world may have changed either way
  bool parent_active = parent_ ? parent_->active_in_hierarchy_ : true;
  world_.propagate_active(*this, parent_active && active_self_);
}

GameObject& GameObject::root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

GameObject* GameObject::find_descendant(std::string_view name) const {
  for (auto* child : children_) {
    if (child->name_ == name) return child;
    // A child's whole subtree is searched before its next sibling.
    if (auto* found = child->find_descendant(name)) return found;
  }
  return nullptr;
}

void GameObject::attach(std::unique_ptr<Component> c) {
  // The back pointers are set before on_attached, so the world receives a component whose
  // accessors already work.
  c->owner_ = this;
  c->world_ = &world_;
  c->transform_ = &transform_;
  Component& ref = *c;
  // Most objects made during play (rounds, effects) carry a few components: room for them at
  // once, in what the allocator would hand out for one anyway.
  if (components_.capacity() == 0) components_.reserve(kFirstComponents);
  components_.push_back(std::move(c));
  world_.on_attached(ref);
}

void GameObject::send_message(std::string_view method, const Value& arg) {
  // Handlers may add components; walk the ones present now.
  std::vector<Ref<Component>> receivers;
  // A Ref turns empty if an earlier handler destroys its component, so the loop skips it.
  for (auto& c : components_) receivers.emplace_back(c.get());
  for (auto& r : receivers) {
    Component* c = r.get();
    if (!c || c->pending_destroy()) continue;
    const Member* m = c->class_info().find(method);
    // Statics are skipped; those made by world_method have no `call` to run.
    if (!m || m->kind != Member::Kind::Method || m->is_static) continue;
    try {
      m->call(c, arg);
    } catch (const ValueError& e) {
      world_.log().error("Message " + std::string(method) + " to " + name_ + ": " + e.what());
    }
  }
}

}  // namespace skycar
