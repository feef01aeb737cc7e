/*
 * Holds a component's enabled state and forwards its routines and delayed calls to the world,
 * which keeps them with this component as their owner. Calls by name go through the class's method
 * table.
 */
#include "platform/core/component.hpp"

#include "platform/core/world.hpp"

namespace skycar {

void Component::set_enabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The new value is stored even when no hook is delivered: before awake, on an inactive object or
  // during destruction, only the flag changes.
  if (!awoken_ || !owner_->active_in_hierarchy() || pending_destroy_) return;
  world().deliver_enable(*this, enabled);
}

bool Component::is_active_and_enabled() const {
  return enabled_ && owner_->active_in_hierarchy() && !pending_destroy_ && alive();
}

void Component::start_routine(Routine routine) {
  // The routine is dropped, not postponed, when the object is inactive or the component is being
  // destroyed.
  if (!owner_->active_in_hierarchy() || pending_destroy_) return;
  world().routines().start(*this, std::move(routine));
}

void Component::stop_all_routines() {
  world().routines().stop_all(*this);
}

void Component::invoke(std::string method, float delay) {
  world().invokes().add(*this, std::move(method), delay);
}

void Component::invoke_repeating(std::string method, float delay, float rate) {
  world().invokes().add(*this, std::move(method), delay, rate);
}

void Component::cancel_invoke() {
  world().invokes().cancel(*this);
}
void Component::cancel_invoke(std::string_view method) {
  world().invokes().cancel(*this, method);
}
bool Component::is_invoking(std::string_view method) const {
  return world().invokes().pending(*this, method);
}

bool Component::has_method(std::string_view method) const {
  const Member* m = class_info().find(method);
  // The table holds fields as well as methods, so finding the name is not enough.
  return m && m->kind == Member::Kind::Method;
}

Value Component::call(std::string_view method, const Value& arg) {
  const Member* m = class_info().find(method);
  // An unknown name, or one that belongs to a field, is logged and gives an empty Value instead of
  // stopping the caller.
  if (!m || m->kind != Member::Kind::Method) {
    world().log().error(class_name() + " has no operation " + std::string(method));
    return {};
  }
  return m->call(this, arg);
}

}  // namespace skycar
