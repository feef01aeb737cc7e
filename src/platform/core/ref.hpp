#pragma once

#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace skycar {

// Base of everything a Ref can point at. The token dies when the engine destroys the object,
// so every Ref to it compares empty from then on. It is made for the first Ref only: most
// parts of a scene (shapes, colliders, waypoints, rounds) are never referred to, and each token
// is an allocation of its own.
class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  bool alive() const { return alive_; }
  // Empty once the object is destroyed.
  const std::shared_ptr<char>& life_token() const {
    if (alive_ && !life_) life_ = std::make_shared<char>(0);
    return life_;
  }

 protected:
  void end_life() {
    alive_ = false;
    life_.reset();
  }

 private:
  mutable std::shared_ptr<char> life_;
  bool alive_ = true;
};

// A non-owning, destruction-aware handle to an engine object.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p) {
    if (p) life_ = p->life_token();
  }
  Ref(T& p) : Ref(&p) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return ptr_ && !life_.expired() ? ptr_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const {
    T* p = get();
    assert(p && "dereferencing an empty Ref");
    return p;
  }
  T& operator*() const { return *operator->(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<char> life_;
};

}  // namespace skycar
