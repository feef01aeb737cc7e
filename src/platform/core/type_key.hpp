#pragma once

namespace skycar {

// An identity per type for the world's tables of services and single instances: the address
// of a constant each type has once in the program. It hashes and compares as a pointer, where
// std::type_index hashes the type's name at every lookup.
using TypeKey = const void*;

template <class T>
struct TypeKeyAnchor {
  static constexpr char anchor = 0;
};

template <class T>
constexpr TypeKey type_key() {
  return &TypeKeyAnchor<T>::anchor;
}

}  // namespace skycar
