#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ref.hpp"
#include "platform/core/value.hpp"

namespace skycar {
class Component;
class World;
}  // namespace skycar

namespace skycar::ui {

// What a control does when used: operations called by name through their classes' method
// tables (so scene content binds `btn_pause` without code), and plain listeners. Called in
// the order bound.
class BindingList {
 public:
  // The operation on this very component; a destroyed target is skipped (logged).
  void bind(Component& target, std::string operation, Value arg = {});
  // The operation on the first live component of the class, looked up at each call.
  void bind_by_class(std::string class_name, std::string operation, Value arg = {});
  void add_listener(std::function<void()> listener);
  void clear() { bindings_.clear(); }
  std::size_t size() const { return bindings_.size(); }
  bool empty() const { return bindings_.empty(); }

  // Runs every binding. `owner` names the control in log lines. Safe when a binding destroys
  // the control itself: the list is copied first and nothing of the control is read after.
  void invoke(World& world, std::string_view owner) const;
  // Logs an error line for each binding by class whose class, or operation of that class, the
  // world does not know, so that a misspelt name shows when the scene is built, not when the
  // control is first used.
  void check(World& world, std::string_view owner) const;

 private:
  struct Binding {
    Ref<Component> target;
    std::string class_name;  // set for bindings by class
    std::string operation;
    Value arg;
    std::function<void()> listener;  // set for plain listeners
  };
  static void run(World& world, std::string_view owner, const Binding& b);

  std::vector<Binding> bindings_;
};

}  // namespace skycar::ui
