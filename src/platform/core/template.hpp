#pragma once

#include <functional>
#include <string>

namespace skycar {

class GameObject;

// A template object: a plain factory that fills a fresh root object with its tree.
struct Template {
  std::string name;
  std::function<void(GameObject& root)> build;

  explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace skycar
