#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/core/value.hpp"

namespace skycar {

class Component;
class World;
template <class T>
class Ref;

// One public operation, field or property of a class, reachable by its name.
struct Member {
  enum class Kind { Method, Field, Property };
  std::string name;
  Kind kind = Kind::Method;
  bool is_static = false;
  int arity = 0;                                        // methods: 0 or 1
  std::function<Value(Component*, const Value&)> call;  // methods
  std::function<Value(Component*)> get;                 // fields and properties
  std::function<void(Component*, const Value&)> set;    // empty for read-only
  // Class-wide members whose state lives in the world rather than in a static.
  std::function<Value(World&, const Value&)> world_call;
  std::function<Value(World&)> world_get;
  std::function<void(World&, const Value&)> world_set;

  bool writable() const { return static_cast<bool>(set) || static_cast<bool>(world_set); }
  Value read(World& w, Component* self) const { return world_get ? world_get(w) : get(self); }
  void write(World& w, Component* self, const Value& v) const {
    if (world_set) {
      world_set(w, v);
    } else {
      set(self, v);
    }
  }
  Value invoke(World& w, Component* self, const Value& arg) const {
    return world_call ? world_call(w, arg) : call(self, arg);
  }
};

inline Member make_member(std::string name, Member::Kind kind, bool is_static, int arity) {
  Member m;
  m.name = std::move(name);
  m.kind = kind;
  m.is_static = is_static;
  m.arity = arity;
  return m;
}

enum Hook : std::uint32_t {
  kHookUpdate = 1,
  kHookFixedUpdate = 2,
  kHookLateUpdate = 4,
};

// The per-class method table: what scripts, buttons, messages and delayed calls can reach.
class ClassInfo {
 public:
  explicit ClassInfo(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  const Member* find(std::string_view member) const;
  const std::vector<Member>& members() const { return members_; }
  void add(Member m);

  std::uint32_t hooks = 0;
  Component* (*find_first)(World&) = nullptr;  // null for classes that are not components

  template <class T>
  static const ClassInfo& of();

 private:
  std::string name_;
  std::vector<Member> members_;
  std::map<std::string, std::size_t, std::less<>> index_;
};

namespace reflect_detail {

// Runs an operation of arity 0 or 1 with its argument read from a Value and returns its
// result as one (empty for void).
template <class R, class... A, class F>
Value call_with(const F& f, [[maybe_unused]] const Value& arg) {
  static_assert(sizeof...(A) <= 1, "operations take at most one argument");
  if constexpr (std::is_void_v<R>) {
    f(from_value<std::remove_cvref_t<A>>(arg)...);
    return {};
  } else {
    return to_value(f(from_value<std::remove_cvref_t<A>>(arg)...));
  }
}

// The value type a setter takes: its last parameter.
template <class S>
struct SetterArg;
template <class C, class R, class... A>
struct SetterArg<R (C::*)(A...)> {
  using type = std::remove_cvref_t<std::tuple_element_t<sizeof...(A) - 1, std::tuple<A...>>>;
};
template <class R, class... A>
struct SetterArg<R (*)(A...)> {
  using type = std::remove_cvref_t<std::tuple_element_t<sizeof...(A) - 1, std::tuple<A...>>>;
};
template <class S>
using setter_arg_t = typename SetterArg<S>::type;

}  // namespace reflect_detail

// Builder handed to `static void reflect(Reflect<T>&)` of each class.
template <class T>
class Reflect {
 public:
  explicit Reflect(ClassInfo& info) : info_(info) {}

  template <class R, class... A>
  Reflect& method(std::string name, R (T::*fn)(A...)) {
    return add_method<R, A...>(std::move(name), false, [fn](Component* self, auto&&... a) -> R {
      return (static_cast<T*>(self)->*fn)(std::forward<decltype(a)>(a)...);
    });
  }
  template <class R, class... A>
  Reflect& method(std::string name, R (T::*fn)(A...) const) {
    return add_method<R, A...>(std::move(name), false, [fn](Component* self, auto&&... a) -> R {
      return (static_cast<const T*>(self)->*fn)(std::forward<decltype(a)>(a)...);
    });
  }
  template <class R, class... A>
  Reflect& static_method(std::string name, R (*fn)(A...)) {
    return add_method<R, A...>(std::move(name), true, [fn](Component*, auto&&... a) -> R {
      return fn(std::forward<decltype(a)>(a)...);
    });
  }

  // An operation of a piece the class holds in `piece`, reached by the class's name: it runs on
  // the piece when one is set, else an error line names the class, the operation and the piece
  // ("GamePlayController.btn_pause: no GamePlayButtons is set").
  template <class P, class R, class... A>
  Reflect& forward(std::string name, Ref<P> T::*piece, R (P::*fn)(A...)) {
    return add_forward<P, R, A...>(std::move(name), piece, fn);
  }
  template <class P, class R, class... A>
  Reflect& forward(std::string name, Ref<P> T::*piece, R (P::*fn)(A...) const) {
    return add_forward<P, R, A...>(std::move(name), piece, fn);
  }

  template <class M>
  Reflect& field(std::string name, M T::*ptr) {
    Member m = make_member(std::move(name), Member::Kind::Field, false, 0);
    m.get = [ptr](Component* self) { return to_value(static_cast<T*>(self)->*ptr); };
    m.set = [ptr](Component* self, const Value& v) {
      static_cast<T*>(self)->*ptr = from_value<M>(v);
    };
    info_.add(std::move(m));
    return *this;
  }

  template <class M>
  Reflect& static_field(std::string name, M* ptr) {
    Member m = make_member(std::move(name), Member::Kind::Field, true, 0);
    m.get = [ptr](Component*) { return to_value(*ptr); };
    m.set = [ptr](Component*, const Value& v) { *ptr = from_value<M>(v); };
    info_.add(std::move(m));
    return *this;
  }

  template <class G, class S = std::nullptr_t>
  Reflect& property(std::string name, G getter, S setter = nullptr) {
    Member m = make_member(std::move(name), Member::Kind::Property, false, 0);
    m.get = [getter](Component* self) { return to_value((static_cast<T*>(self)->*getter)()); };
    if constexpr (!std::is_same_v<S, std::nullptr_t>) {
      m.set = [setter](Component* self, const Value& v) {
        (static_cast<T*>(self)->*setter)(from_value<reflect_detail::setter_arg_t<S>>(v));
      };
    }
    info_.add(std::move(m));
    return *this;
  }

  template <class G, class S = std::nullptr_t>
  Reflect& static_property(std::string name, G getter, S setter = nullptr) {
    Member m = make_member(std::move(name), Member::Kind::Property, true, 0);
    m.get = [getter](Component*) { return to_value(getter()); };
    if constexpr (!std::is_same_v<S, std::nullptr_t>) {
      m.set = [setter](Component*, const Value& v) {
        setter(from_value<reflect_detail::setter_arg_t<S>>(v));
      };
    }
    info_.add(std::move(m));
    return *this;
  }

  // Class-wide property kept per world: getter(World&), setter(World&, V).
  template <class G, class S = std::nullptr_t>
  Reflect& world_property(std::string name, G getter, S setter = nullptr) {
    Member m = make_member(std::move(name), Member::Kind::Property, true, 0);
    m.world_get = [getter](World& w) { return to_value(getter(w)); };
    if constexpr (!std::is_same_v<S, std::nullptr_t>) {
      m.world_set = [setter](World& w, const Value& v) {
        setter(w, from_value<reflect_detail::setter_arg_t<S>>(v));
      };
    }
    info_.add(std::move(m));
    return *this;
  }
  // Class-wide operation that needs the world: fn(World&) or fn(World&, A).
  template <class R, class... A>
  Reflect& world_method(std::string name, R (*fn)(World&, A...)) {
    Member m = make_member(std::move(name), Member::Kind::Method, true, sizeof...(A));
    m.world_call = [fn](World& w, const Value& arg) {
      return reflect_detail::call_with<R, A...>(
          [&](auto&&... a) { return fn(w, std::forward<decltype(a)>(a)...); }, arg);
    };
    info_.add(std::move(m));
    return *this;
  }

 private:
  template <class P, class R, class... A, class Fn>
  Reflect& add_forward(std::string name, Ref<P> T::*piece, Fn fn) {
    std::string missing =
        info_.name() + "." + name + ": no " + std::string(P::kClassName) + " is set";
    return add_method<R, A...>(std::move(name), false,
                               [piece, fn, missing](Component* self, auto&&... a) -> R {
                                 T* owner = static_cast<T*>(self);
                                 if (P* p = (owner->*piece).get())
                                   return std::invoke(fn, *p, std::forward<decltype(a)>(a)...);
                                 owner->world().log().error(missing);
                                 if constexpr (!std::is_void_v<R>) return R{};
                               });
  }
  template <class R, class... A, class F>
  Reflect& add_method(std::string name, bool is_static, F f) {
    Member m = make_member(std::move(name), Member::Kind::Method, is_static, sizeof...(A));
    m.call = [f](Component* self, const Value& arg) {
      return reflect_detail::call_with<R, A...>(
          [&](auto&&... a) { return f(self, std::forward<decltype(a)>(a)...); }, arg);
    };
    info_.add(std::move(m));
    return *this;
  }

  ClassInfo& info_;
};

// Every reflected class of the program, by name. ClassInfo::of registers its class before
// main, so a component class is known in any program that can create it, even before it has
// an instance. A class that is not a component is known once its file instantiates
// ClassInfo::of for it. A name two classes claim belongs to neither here; a world picks one
// with ClassRegistry::add.
class ClassCatalog {
 public:
  static bool add(const ClassInfo& info);
  static const ClassInfo* find(std::string_view name);
  static std::vector<std::string> clashes();  // names claimed by more than one class
};

// A world's class names: the classes of its components and the ones it registered itself
// (the first to take a name keeps it), then the program's catalogue.
class ClassRegistry {
 public:
  void add(const ClassInfo& info) { classes_.try_emplace(info.name(), &info); }
  const ClassInfo* find(std::string_view name) const;

 private:
  std::map<std::string, const ClassInfo*, std::less<>> classes_;
};

}  // namespace skycar
