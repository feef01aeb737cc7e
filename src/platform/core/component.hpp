#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/ref.hpp"
#include "platform/core/reflect.hpp"
#include "platform/core/value.hpp"

namespace skycar {

class GameObject;
class Transform;
class World;
class Routine;
class Collider;    // defined by the physics layer
struct Collision;  // defined by the physics layer

// A behaviour attached to one object. The engine calls the hooks in the order of World::step.
class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& game_object() const { return *owner_; }
  Transform& transform() const { return *transform_; }
  World& world() const { return *world_; }

  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  bool is_active_and_enabled() const;
  bool pending_destroy() const { return pending_destroy_; }

  virtual const ClassInfo& class_info() const = 0;
  const std::string& class_name() const { return class_info().name(); }

  // Lifecycle hooks.
  virtual void awake() {}
  virtual void on_enable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void fixed_update() {}
  virtual void late_update() {}
  virtual void on_disable() {}
  virtual void on_destroy() {}
  virtual void on_trigger_enter(Collider&) {}
  virtual void on_trigger_exit(Collider&) {}
  virtual void on_collision_enter(Collision&) {}
  // The object was just moved to another layer (colliders tell the physics world at once).
  virtual void on_layer_changed() {}

  // Waiting routines owned by this component; they end with it or when its object is
  // deactivated. A routine runs at once up to its first wait.
  void start_routine(Routine routine);
  void stop_all_routines();

  // Delayed calls of a public operation by name, counted in scaled time.
  void invoke(std::string method, float delay);
  void invoke_repeating(std::string method, float delay, float rate);
  void cancel_invoke();
  void cancel_invoke(std::string_view method);
  bool is_invoking(std::string_view method) const;

  // Calls a public operation of this component through its method table.
  bool has_method(std::string_view method) const;
  Value call(std::string_view method, const Value& arg = {});

 private:
  friend class GameObject;
  friend class World;

  // The flags the update walk reads first: they fill the room left at the end of Object.
  bool enabled_ = true;
  bool awoken_ = false;
  bool enable_delivered_ = false;  // on_enable ran and on_disable has not
  bool started_ = false;
  bool pending_destroy_ = false;
  GameObject* owner_ = nullptr;
  // The owner's, kept here so that the most used paths don't visit the owner.
  World* world_ = nullptr;
  Transform* transform_ = nullptr;
};

// Base of every concrete component: ties the class to its method table. A class declares
// `static constexpr std::string_view kClassName` and may declare `static void
// reflect(Reflect<T>&)`.
template <class T>
class Behaviour : public Component {
 public:
  using Reflected = T;         // the class whose table this object answers with
  using ReflectedBase = void;  // the reflected class it extends, if any
  const ClassInfo& class_info() const override { return ClassInfo::of<T>(); }
};

// Base of a component class that builds on another one: T gets its own name, table and hooks,
// and its table starts with Base's members when Base has a table of its own.
template <class T, class Base>
class Extends : public Base {
 public:
  using Base::Base;
  using Reflected = T;
  using ReflectedBase = Base;
  const ClassInfo& class_info() const override { return ClassInfo::of<T>(); }
};

// True when T answers with its own table, not with one of a base it derives from.
template <class T>
concept HasOwnClassInfo = std::is_same_v<typename T::Reflected, T>;

}  // namespace skycar
