#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/invoke_scheduler.hpp"
#include "platform/core/layers.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/core/reflect.hpp"
#include "platform/core/routine_scheduler.hpp"
#include "platform/core/scene_registry.hpp"
#include "platform/core/system.hpp"
#include "platform/core/template.hpp"
#include "platform/core/time.hpp"
#include "platform/core/type_key.hpp"

namespace skycar {

// The engine: objects of the loaded scene, the frame loop, clocks, schedulers, subsystems and
// the services the game reaches (settings store, http, ...), registered by type.
class World {
 public:
  explicit World(std::uint32_t seed = 1);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Objects. Components added while a scene or template is built wake (awake, on_enable) when
  // the build ends, so fields set by the builder are in place; later additions wake at once.
  GameObject& create_object(std::string name, GameObject* parent = nullptr);
  GameObject& instantiate(const Template& t, Vec3 position = Vec3(0.f), Quat rotation = kIdentity,
                          GameObject* parent = nullptr);
  void destroy(GameObject& object, float delay = 0.f);
  void destroy(Component& component);
  void dont_destroy_on_load(GameObject& object);

  // First live component of a class on an active object, in creation order.
  template <class T>
  T* find_first() const {
    for (auto& o : objects_) {
      if (o->pending_destroy_ || !o->active_in_hierarchy_) continue;
      if (auto* t = o->get_component<T>()) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> find_all() const {
    std::vector<T*> out;
    for (auto& o : objects_)
      if (!o->pending_destroy_ && o->active_in_hierarchy_)
        for (auto* t : o->get_components<T>()) out.push_back(t);
    return out;
  }
  GameObject* find_object(std::string_view name, bool include_inactive = true) const;
  GameObject* find_with_tag(std::string_view tag) const;  // active objects only
  std::vector<GameObject*> find_all_with_tag(std::string_view tag) const;
  // What find_all_with_tag finds, handed to `take` in turn without a list being built, until
  // it returns false; `take` must not tag, untag or create objects.
  template <class Take>
  void each_with_tag(std::string_view tag, Take take) const {
    auto live = [](const GameObject& o) { return !o.pending_destroy_ && o.active_in_hierarchy_; };
    if (tag == GameObject::kUntagged) {
      for (auto& o : objects_)
        if (live(*o) && o->tag_ == tag && !take(o.get())) return;
    } else if (const auto* list = tag_list(tag)) {
      for (GameObject* o : *list)
        if (live(*o) && !take(o)) return;
    }
  }
  // In creation order; may still hold destroyed objects (pending_destroy) until swept.
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  // Runs one frame of the given real duration (capped by Time::maximum_delta_time).
  void step(double real_dt);
  bool in_frame() const { return in_frame_; }

  // Scenes: outside a frame the switch happens at once, inside one at the end of the frame.
  // An unknown name is logged and changes nothing.
  SceneRegistry& scenes() { return scenes_; }
  bool load_scene(std::string_view name);
  const std::string& active_scene() const { return active_scene_; }
  // Called when a scene switch is requested (a loading screen may want to know).
  std::int64_t scene_load_count() const { return scene_loads_; }

  // Subsystems run in the order added; services are looked up by their interface type. A type
  // is added once: a second add_system or own of it throws DuplicateService and changes nothing.
  template <class T>
  T& add_system(std::unique_ptr<T> system) {
    claim(type_key<T>(), typeid(T).name());
    T& ref = *system;
    systems_.push_back(system.get());
    owned_[type_key<T>()] = std::shared_ptr<void>(std::move(system));
    registry_[type_key<T>()] = &ref;
    return ref;
  }
  template <class T>
  void provide(T& service) {
    registry_[type_key<T>()] = &service;
  }
  template <class T>
  T& own(std::shared_ptr<T> service) {
    claim(type_key<T>(), typeid(T).name());
    T& ref = *service;
    owned_[type_key<T>()] = service;
    registry_[type_key<T>()] = &ref;
    return ref;
  }
  // The world's T, made from `args` on first use: a System joins the frame after the ones
  // added before it, anything else is kept as a service.
  template <class T, class... Args>
  T& ensure(Args&&... args) {
    if (T* existing = find_service<T>()) return *existing;
    if constexpr (std::is_base_of_v<System, T>) {
      return add_system(std::make_unique<T>(std::forward<Args>(args)...));
    } else {
      return own(std::make_shared<T>(std::forward<Args>(args)...));
    }
  }
  template <class T>
  T* find_service() const {
    auto it = registry_.find(type_key<T>());
    return it == registry_.end() ? nullptr : static_cast<T*>(it->second);
  }
  template <class T>
  T& service() const;

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Log& log() { return log_; }
  Random& random() { return random_; }
  LayerTable& layers() { return layers_; }
  ClassRegistry& classes() { return classes_; }
  RoutineScheduler& routines() { return routines_; }
  InvokeScheduler& invokes() { return invokes_; }
  // Registered single instances, by class.
  template <class T>
  Ref<Component>& instance_slot() {
    return instances_[type_key<T>()];
  }

  // Objects whose transform or parent changed since the journal was last taken, each once, in
  // the order of their first change, leaving out those under another one listed (they moved
  // with it): lets a system follow what moved, subtree by subtree, without polling every
  // object. Kept only once a system asks for it.
  void keep_pose_journal() { pose_journal_kept_ = true; }
  // Hands each listed object to `visit` and starts a new list, in one pass over them: a
  // crowd's objects are each touched once a frame here, not once per bookkeeping step.
  template <class Visit>
  void take_pose_journal(Visit&& visit) {
    pose_taken_.swap(pose_journal_);  // both lists keep their room from frame to frame
    pose_journal_.clear();
    const std::uint64_t taken = pose_generation_++;
    for (GameObject* o : pose_taken_)
      if (o->alive() && !journaled_above(*o, taken)) visit(*o);
  }

  // While a scope is open, new components wait to wake until it closes.
  // A build that throws ends unfinished: its components never wake, and the destructor, which
  // runs while the error travels, throws nothing itself.
  class BuildScope {
   public:
    explicit BuildScope(World& w) : w_(w), first_(w.wake_queue_.size()) { ++w_.building_; }
    ~BuildScope() {
      if (!finished_) w_.abandon_build(first_);
    }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

    // Wakes what was built; throws what a component's awake throws.
    void finish() {
      finished_ = true;
      w_.end_build(first_);
    }

   private:
    World& w_;
    std::size_t first_;  // where this scope's components start in the wake queue
    bool finished_ = false;
  };

 private:
  friend class GameObject;
  friend class Component;

  void on_attached(Component& c);
  void wake(Component& c);
  void end_build(std::size_t first);
  void abandon_build(std::size_t first) noexcept;
  void propagate_active(GameObject& o, bool active);
  void deliver_enable(Component& c, bool enable);
  void run_fixed_steps(int steps);
  void run_starts();
  void run_hook(std::vector<Component*>& list, void (Component::*hook)());
  void destroy_now();
  void mark_destroyed(GameObject& o);
  void finish_object(GameObject& o);
  void compact();
  void switch_scene(const std::string& name);
  void claim(TypeKey key, const char* type_name) const;

  Log log_;
  Time time_;
  Random random_;
  LayerTable layers_;
  ClassRegistry classes_;
  SceneRegistry scenes_;
  RoutineScheduler routines_;
  InvokeScheduler invokes_;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> update_list_, fixed_list_, late_list_, start_list_, wake_queue_;
  std::vector<GameObject*> destroy_queue_;
  std::vector<Component*> component_destroy_queue_;
  struct DelayedDestroy {
    Ref<GameObject> object;
    double due;
  };
  std::vector<DelayedDestroy> delayed_destroys_;
  std::size_t dead_since_compact_ = 0;              // destroyed, not yet swept out of the lists
  std::vector<GameObject*> holds_dead_components_;  // owners of components destroyed alone
  std::vector<GameObject*> pose_journal_;
  static bool journaled_above(const GameObject& o, std::uint64_t generation);
  std::vector<GameObject*> pose_taken_;  // what take_pose_journal works in
  // Objects listed in this generation carry it, so a take needs no pass to unmark them.
  std::uint64_t pose_generation_ = 1;
  std::vector<Component*> start_waiting_;  // what run_starts works in
  bool pose_journal_kept_ = false;
  // Tagged objects by tag, in creation order, so a search by tag costs what it finds; objects
  // left "Untagged" are not listed. Destroyed ones stay until swept, like everywhere else.
  struct TagList {
    std::string tag;
    std::vector<GameObject*> objects;
  };
  std::vector<TagList> tagged_;
  std::uint64_t objects_created_ = 0;
  std::vector<GameObject*>* tag_list(std::string_view tag);
  const std::vector<GameObject*>* tag_list(std::string_view tag) const;
  void retag(GameObject& o, std::string_view from, std::string_view to);

  std::vector<System*> systems_;
  std::unordered_map<TypeKey, std::shared_ptr<void>> owned_;
  std::unordered_map<TypeKey, void*> registry_;
  std::unordered_map<TypeKey, Ref<Component>> instances_;

  std::string active_scene_;
  std::string pending_scene_;
  std::int64_t scene_loads_ = 0;
  int building_ = 0;
  bool in_frame_ = false;
};

class MissingService : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class DuplicateService : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

template <class T>
T& World::service() const {
  if (T* s = find_service<T>()) return *s;
  throw MissingService(std::string("no service of type ") + typeid(T).name());
}

namespace reflect_detail {

template <class T>
struct Registration {
  static inline const bool done = ClassCatalog::add(ClassInfo::of<T>());
};

template <class T>
constexpr bool extends_reflected() {
  if constexpr (requires { typename T::ReflectedBase; }) {
    using Base = typename T::ReflectedBase;
    if constexpr (!std::is_void_v<Base>) return HasOwnClassInfo<Base>;
  }
  return false;
}

template <class T>
std::uint32_t hooks_of() {
  std::uint32_t hooks = 0;
  if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) hooks |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::fixed_update), void (Component::*)()>)
    hooks |= kHookFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::late_update), void (Component::*)()>)
    hooks |= kHookLateUpdate;
  return hooks;
}

}  // namespace reflect_detail

template <class T>
const ClassInfo& ClassInfo::of() {
  static const ClassInfo info = [] {
    ClassInfo ci{std::string(T::kClassName)};
    Reflect<T> r(ci);
    if constexpr (reflect_detail::extends_reflected<T>()) {
      using Base = typename T::ReflectedBase;
      static_assert(T::kClassName != Base::kClassName, "a derived class needs a name of its own");
      for (const Member& m : ClassInfo::of<Base>().members()) ci.add(m);
    }
    if constexpr (requires(Reflect<T> & rt) { T::reflect(rt); }) T::reflect(r);
    if constexpr (std::is_base_of_v<Component, T>) {
      static_assert(HasOwnClassInfo<T>, "derive through Extends<T, Base>");
      ci.hooks = reflect_detail::hooks_of<T>();
      ci.find_first = [](World& w) -> Component* { return w.find_first<T>(); };
    }
    return ci;
  }();
  static_cast<void>(&reflect_detail::Registration<T>::done);
  return info;
}

}  // namespace skycar
