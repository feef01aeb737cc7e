#include "platform/core/world.hpp"

#include <algorithm>

namespace skycar {

namespace {
// Far enough ahead for memory to arrive, near enough to still be in the cache when its turn comes.
constexpr std::size_t kHookPrefetch = 4;  // components ahead
}  // namespace

World::World(std::uint32_t seed) : random_(seed), routines_(time_, log_), invokes_(time_, log_) {}

World::~World() {
  // Tear down without calling back into game code that may expect a live world.
  for (auto& o : objects_) {
    for (auto& c : o->components_) c->end_life();
    o->end_life();
  }
  // Frees memory only after every life has ended, so no object is freed while others still count
  // as alive.
  objects_.clear();
}

GameObject& World::create_object(std::string name, GameObject* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& o = *objects_.back();
  // Numbers grow and are not reused, which lets retag() sort by creation order.
  o.created_ = ++objects_created_;
  if (parent) o.set_parent(parent, false);
  return o;
}

GameObject& World::instantiate(const Template& t, Vec3 position, Quat rotation,
                               GameObject* parent) {
  BuildScope scope(*this);
  GameObject& root = create_object(t.name, parent);
  root.transform().set_position_and_rotation(position, rotation);
  if (t.build) t.build(root);
  scope.finish();
  return root;
}

void World::destroy(GameObject& object, float delay) {
  if (delay > 0.f) {
    // The delay counts scaled time, so it stands still while the game is paused. The Ref lets the
    // object die earlier by another way.
    delayed_destroys_.push_back({Ref<GameObject>(&object), time_.time() + delay});
    return;
  }
  // A repeated call, or one for a child of a doomed object, is dropped here.
  if (object.pending_destroy_) return;
  mark_destroyed(object);
  destroy_queue_.push_back(&object);
}

void World::mark_destroyed(GameObject& o) {
  o.pending_destroy_ = true;
  // The whole subtree is marked at once, so searches and hooks skip it for the rest of the frame.
  for (auto* child : o.children_) mark_destroyed(*child);
}

void World::destroy(Component& component) {
  if (component.pending_destroy_) return;
  component.pending_destroy_ = true;
  component_destroy_queue_.push_back(&component);
}

void World::dont_destroy_on_load(GameObject& object) {
  // Scene switches look only at roots, so the mark has to sit on the root to save this object.
  object.root().persistent_ = true;
}

GameObject* World::find_object(std::string_view name, bool include_inactive) const {
  for (auto& o : objects_)
    if (!o->pending_destroy_ && o->name_ == name && (include_inactive || o->active_in_hierarchy_))
      return o.get();
  return nullptr;
}

GameObject* World::find_with_tag(std::string_view tag) const {
  GameObject* first = nullptr;
  each_with_tag(tag, [&](GameObject* o) {
    first = o;
    return false;
  });
  return first;
}

std::vector<GameObject*> World::find_all_with_tag(std::string_view tag) const {
  std::vector<GameObject*> out;
  each_with_tag(tag, [&](GameObject* o) {
    out.push_back(o);
    return true;
  });
  return out;
}

std::vector<GameObject*>* World::tag_list(std::string_view tag) {
  for (TagList& t : tagged_)
    if (t.tag == tag) return &t.objects;
  return nullptr;
}

const std::vector<GameObject*>* World::tag_list(std::string_view tag) const {
  return const_cast<World*>(this)->tag_list(tag);
}

void World::retag(GameObject& o, std::string_view from, std::string_view to) {
  // A missing list is normal here, since untagged objects are not listed.
  if (auto* list = tag_list(from)) std::erase(*list, &o);
  if (to == GameObject::kUntagged) return;
  auto* list = tag_list(to);
  if (!list) list = &tagged_.emplace_back(TagList{std::string(to), {}}).objects;
  // Keeps the list in creation order: an object numbered 5 entering a list of 3 and 9 goes between
  // them, however late it got the tag.
  auto at = std::upper_bound(list->begin(), list->end(), o.created_,
                             [](std::uint64_t n, const GameObject* g) { return n < g->created_; });
  list->insert(at, &o);
}

// ---- components coming and going ----

void World::on_attached(Component& c) {
  const ClassInfo& info = c.class_info();
  classes_.add(info);
  // A class enters only the lists of hooks it declares, so a frame makes no empty calls for the
  // others.
  if (info.hooks & kHookUpdate) update_list_.push_back(&c);
  if (info.hooks & kHookFixedUpdate) fixed_list_.push_back(&c);
  if (info.hooks & kHookLateUpdate) late_list_.push_back(&c);
  start_list_.push_back(&c);
  if (building_ > 0) {
    wake_queue_.push_back(&c);
  } else if (c.owner_->active_in_hierarchy_) {
    wake(c);
  }
}

void World::wake(Component& c) {
  // A component whose object is already on its way out (a copy that removed itself while it
  // woke) never wakes.
  if (c.pending_destroy_ || c.owner_->pending_destroy_ || !c.alive()) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    c.awake();
  }
  if (c.enabled_ && !c.pending_destroy_ && c.owner_->active_in_hierarchy_) deliver_enable(c, true);
}

void World::deliver_enable(Component& c, bool enable) {
  if (c.enable_delivered_ == enable) return;
  // Set before the call, so a handler that asks for the same state again does not recurse. The
  // flag also keeps on_enable and on_disable strictly alternating.
  c.enable_delivered_ = enable;
  if (enable) {
    c.on_enable();
  } else {
    c.on_disable();
  }
}

void World::end_build(std::size_t first) {
  if (--building_ > 0) return;
  // Waking may build more (a component that instantiates at awake). That build wakes only its
  // own components, before returning; the rest of the outer build keeps its order and wakes
  // after the component that is waking now.
  try {
    for (std::size_t i = first; i < wake_queue_.size(); ++i) {
      Component* c = wake_queue_[i];
      if (c->owner_->active_in_hierarchy_) wake(*c);
    }
  } catch (...) {
    wake_queue_.resize(first);
    throw;
  }
  wake_queue_.resize(first);
}

// The components of a build that failed stay asleep; an outer build still under way wakes
// them with its own.
void World::abandon_build(std::size_t first) noexcept {
  if (--building_ > 0) return;
  if (first < wake_queue_.size()) wake_queue_.resize(first);
}

void World::propagate_active(GameObject& o, bool active) {
  // With no change here the children's state cannot change either, so the walk ends.
  if (o.active_in_hierarchy_ == active) return;
  o.active_in_hierarchy_ = active;
  // During a build only the flags change; the wake queue delivers the calls later, by the state at
  // that time.
  if (building_ == 0) {
    // Handlers may add components, which would break iterators; the index takes in the new ones.
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
      Component& c = *o.components_[i];
      if (active) {
        wake(c);
      } else if (c.enable_delivered_) {
        deliver_enable(c, false);
      }
      if (!active) routines_.stop_all(c);
    }
  }
  for (std::size_t i = 0; i < o.children_.size(); ++i) {
    GameObject& child = *o.children_[i];
    // A child that was switched off itself stays off when its parent comes on.
    propagate_active(child, active && child.active_self_);
  }
}

// ---- the frame ----

void World::step(double real_dt) {
  // While this is set, load_scene() only records the name, so the lists are not torn down under a
  // running hook.
  in_frame_ = true;
  int fixed_steps = time_.begin_frame(real_dt);
  for (auto* s : systems_) s->begin_frame(*this);
  run_fixed_steps(fixed_steps);
  // Comes before update, so start() precedes a component's first update. Fixed steps ran earlier,
  // so its first fixed_update falls in a later frame.
  run_starts();
  run_hook(update_list_, &Component::update);
  routines_.tick();
  invokes_.tick();
  run_hook(late_list_, &Component::late_update);
  for (auto* s : systems_) s->late_frame(*this);
  destroy_now();
  for (auto* s : systems_) s->end_frame(*this);
  in_frame_ = false;
  // The name is taken out before the switch, so a load requested during it is not wiped
  // afterwards.
  if (!pending_scene_.empty()) switch_scene(std::exchange(pending_scene_, {}));
}

void World::run_fixed_steps(int steps) {
  for (int i = 0; i < steps; ++i) {
    // Between begin and end, delta_time() returns the fixed step.
    time_.begin_fixed_step();
    run_hook(fixed_list_, &Component::fixed_update);
    for (auto* s : systems_) s->fixed_step(*this, time_.fixed_delta_time());
    time_.end_fixed_step();
  }
}

void World::run_starts() {
  // start() may add components; they start on a later frame.
  std::size_t count = start_list_.size();
  if (count == 0) return;
  std::vector<Component*>& waiting = start_waiting_;  // kept between frames with its room
  waiting.clear();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = start_list_[i];
    if (c->pending_destroy_ || !c->alive()) continue;
    if (!c->enable_delivered_) {
      waiting.push_back(c);
      continue;
    }
    c->started_ = true;
    c->start();
  }
  waiting.insert(waiting.end(), start_list_.begin() + static_cast<std::ptrdiff_t>(count),
                 start_list_.end());
  start_list_.swap(waiting);
}

void World::run_hook(std::vector<Component*>& list, void (Component::*hook)()) {
  // Fixed in advance: components added by a hook are not started yet and would be skipped anyway.
  // Indexing survives the list growing.
  std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Components are scattered over the heap: ask for the next ones while this one runs.
    if (i + kHookPrefetch < count) __builtin_prefetch(list[i + kHookPrefetch]);
    Component* c = list[i];
    if (c->started_ && c->enable_delivered_ && !c->pending_destroy_) (c->*hook)();
  }
}

void World::destroy_now() {
  for (auto& d : delayed_destroys_)
    if (d.object && time_.time() + Time::kClockEpsilon >= d.due) destroy(*d.object);
  std::erase_if(delayed_destroys_,
                [&](const DelayedDestroy& d) { return !d.object || d.object->pending_destroy_; });

  // on_destroy handlers may destroy more; loop until nothing is left.
  while (!destroy_queue_.empty() || !component_destroy_queue_.empty()) {
    auto objects = std::exchange(destroy_queue_, {});
    auto components = std::exchange(component_destroy_queue_, {});
    for (auto* c : components) {
      if (!c->alive()) continue;
      if (c->enable_delivered_) deliver_enable(*c, false);
      if (c->awoken_) c->on_destroy();
      routines_.stop_all(*c);
      invokes_.cancel(*c);
      c->end_life();
      holds_dead_components_.push_back(c->owner_);
    }
    for (auto* o : objects) {
      if (!o->alive()) continue;
      if (o->parent_ && !o->parent_->pending_destroy_) {
        auto& siblings = o->parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), o), siblings.end());
        o->parent_ = nullptr;
      }
      finish_object(*o);
    }
    dead_since_compact_ += components.size();
  }
  // Dead entries are skipped everywhere, so sweeping them out can wait until they are a fair
  // share of the world; a frame that destroys one bullet then costs nothing per object.
  if (dead_since_compact_ * 8 >= objects_.size() + 64) compact();
}

void World::finish_object(GameObject& o) {
  for (auto& c : o.components_) {
    if (!c->alive()) continue;
    // Set first, so a handler that destroys this component again queues nothing.
    c->pending_destroy_ = true;
    if (c->enable_delivered_) deliver_enable(*c, false);
    if (c->awoken_) c->on_destroy();
    routines_.stop_all(*c);
    invokes_.cancel(*c);
    c->end_life();
  }
  // Children end after the parent's own components, so a parent's on_destroy() still finds them
  // alive.
  for (auto* child : o.children_) finish_object(*child);
  o.end_life();
  // Every object of the subtree counts: a scene switch kills hundreds under a few roots.
  ++dead_since_compact_;
}

void World::compact() {
  dead_since_compact_ = 0;
  auto dead = [](Component* c) { return !c->alive(); };
  for (auto* list : {&update_list_, &fixed_list_, &late_list_, &start_list_, &wake_queue_})
    std::erase_if(*list, dead);
  // Components die with their object, which goes whole, or one by one: only the owners of
  // those need sweeping, not every object of the world.
  for (GameObject* o : holds_dead_components_)
    if (o->alive()) std::erase_if(o->components_, [](auto& c) { return !c->alive(); });
  holds_dead_components_.clear();
  std::erase_if(pose_journal_, [](GameObject* o) { return !o->alive(); });
  for (TagList& t : tagged_) std::erase_if(t.objects, [](GameObject* o) { return !o->alive(); });
  std::erase_if(objects_, [](auto& o) { return !o->alive(); });
}

bool World::journaled_above(const GameObject& o, std::uint64_t generation) {
  for (const GameObject* p = o.parent_; p; p = p->parent_)
    if (p->pose_generation_ == generation) return true;
  return false;
}

void World::claim(TypeKey key, const char* type_name) const {
  // One service per type; a second one throws instead of replacing the first.
  if (registry_.contains(key))
    throw DuplicateService(std::string("a ") + type_name + " is already added to the world");
}

// ---- scenes ----

bool World::load_scene(std::string_view name) {
  // Checked now, so the caller learns of a wrong name at once and switch_scene() can rely on
  // finding the builder.
  if (!scenes_.find(name)) {
    log_.error("Scene '" + std::string(name) +
               "' couldn't be loaded because it is not registered.");
    return false;
  }
  ++scene_loads_;
  if (in_frame_) {
    // A later request in the same frame replaces an earlier one.
    pending_scene_ = std::string(name);
  } else {
    switch_scene(std::string(name));
  }
  return true;
}

void World::switch_scene(const std::string& name) {
  for (auto& o : objects_)
    if (!o->parent_ && !o->persistent_) destroy(*o);
  destroy_now();
  active_scene_ = name;
  {
    BuildScope scope(*this);
    (*scenes_.find(name))(*this);
    scope.finish();
  }
  for (auto* s : systems_) s->scene_loaded(*this);
}

}  // namespace skycar
