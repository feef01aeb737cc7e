/*
 * Keeps a control's bindings and runs them in order. Each entry takes one of three forms, told
 * apart by which fields are set: run() tries the listener first, then the class name, and
 * otherwise the direct target. invoke() contains exceptions per binding, while check() looks up
 * names without calling anything.
 */
#include "platform/ui/binding_list.hpp"

#include <exception>

#include "platform/core/world.hpp"

namespace skycar::ui {

void BindingList::bind(Component& target, std::string operation, Value arg) {
  if (!target.has_method(operation)) {
    target.world().log().error(target.class_name() + " has no operation " + operation + " to bind");
  }
  // Added even when the operation is unknown: the error is only logged, and invoke() will still
  // attempt the call.
  bindings_.push_back({Ref<Component>(&target), {}, std::move(operation), std::move(arg), {}});
}

void BindingList::bind_by_class(std::string class_name, std::string operation, Value arg) {
  bindings_.push_back({{}, std::move(class_name), std::move(operation), std::move(arg), {}});
}

void BindingList::add_listener(std::function<void()> listener) {
  bindings_.push_back({{}, {}, {}, {}, std::move(listener)});
}

void BindingList::invoke(World& world, std::string_view owner) const {
  // The copy also lets a binding add to or clear this list while it runs; such changes count from
  // the next invoke().
  const std::vector<Binding> copy = bindings_;
  for (const Binding& b : copy) {
    try {
      run(world, owner, b);
    } catch (const std::exception& e) {
      // A binding of the wrong argument type is a content fault; the other bindings still run.
      world.log().error(std::string(owner) + ": " + b.operation + " failed: " + e.what());
    }
  }
}

void BindingList::check(World& world, std::string_view owner) const {
  for (const Binding& b : bindings_) {
    // Listeners have no class name, and direct targets were already checked in bind().
    if (b.class_name.empty()) continue;
    const ClassInfo* info = world.classes().find(b.class_name);
    const Member* member = info ? info->find(b.operation) : nullptr;
    if (!info) {
      world.log().error(std::string(owner) + ": no class " + b.class_name + " for " + b.operation);
    } else if (!member || member->kind != Member::Kind::Method) {
      world.log().error(std::string(owner) + ": " + b.class_name + " has no operation " +
                        b.operation);
    }
  }
}

void BindingList::run(World& world, std::string_view owner, const Binding& b) {
  if (b.listener) {
    b.listener();
    return;
  }
  Component* target = b.target.get();
  if (!b.class_name.empty()) {
    const ClassInfo* info = world.classes().find(b.class_name);
    // An unknown class, one without find_first and one with no live component all give null here,
    // and so the same warning.
    target = info && info->find_first ? info->find_first(world) : nullptr;
    if (!target) {
      world.log().warning(std::string(owner) + ": no live " + b.class_name + " for " + b.operation);
      return;
    }
  }
  if (!target) {
    world.log().warning(std::string(owner) + ": the target of " + b.operation + " is gone");
    return;
  }
  target->call(b.operation, b.arg);
}

}  // namespace skycar::ui
