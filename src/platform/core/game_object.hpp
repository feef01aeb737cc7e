#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/transform.hpp"

namespace skycar {

class World;

// A named, tagged node of a scene: a transform, children and components.
class GameObject : public Object {
 public:
  static constexpr std::string_view kUntagged = "Untagged";

  GameObject(World& world, std::string name);
  ~GameObject() override;

  World& world() const { return world_; }
  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag);
  bool compare_tag(std::string_view tag) const { return tag_ == tag; }
  std::uint64_t creation_order() const { return created_; }
  int layer() const { return layer_; }
  void set_layer(int layer);
  void set_layer(std::string_view layer_name);

  bool active_self() const { return active_self_; }
  bool active_in_hierarchy() const { return active_in_hierarchy_; }
  void set_active(bool active);
  bool pending_destroy() const { return pending_destroy_; }
  bool persistent() const;  // survives scene changes

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  void set_parent(GameObject* parent, bool keep_world_transform = true);
  GameObject& root();
  // First descendant (depth first) with this name, active or not.
  GameObject* find_descendant(std::string_view name) const;

  template <class T, class... Args>
  T& add_component(Args&&... args) {
    static_assert(HasOwnClassInfo<T>,
                  "derive a component from another one through Extends<T, Base>, or it runs "
                  "with its base's name, members and hooks");
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }
  template <class T>
  T* get_component() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->pending_destroy()) return t;
    return nullptr;
  }
  // The first live T that `wanted` accepts, without a list being built.
  template <class T, class Wanted>
  T* find_component(Wanted&& wanted) const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->pending_destroy() && wanted(*t)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> get_components() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->pending_destroy()) out.push_back(t);
    return out;
  }
  // This object first, then its descendants depth first; inactive ones only when asked.
  template <class T>
  T* get_component_in_children(bool include_inactive = false) const {
    if (!include_inactive && !active_in_hierarchy_) return nullptr;
    if (auto* t = get_component<T>()) return t;
    for (auto* child : children_)
      if (auto* t = child->get_component_in_children<T>(include_inactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> get_components_in_children(bool include_inactive = false) const {
    std::vector<T*> out;
    collect_in_children<T>(out, include_inactive);
    return out;
  }
  // Every live T on this object and below it, inactive ones too, handed to `visit` without a
  // list being built.
  template <class T, class Visit>
  void each_component_in_tree(Visit&& visit) const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->pending_destroy()) visit(*t);
    for (auto* child : children_) child->each_component_in_tree<T>(visit);
  }
  template <class T>
  T* get_component_in_parent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->get_component<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the operation of that name on every component that has one; no receiver is fine.
  void send_message(std::string_view method, const Value& arg = {});

  // Its transform or parent just changed: joins the world's pose journal if one is kept.
  void pose_written();

 private:
  friend class World;

  static constexpr std::size_t kFirstComponents = 4;
  void attach(std::unique_ptr<Component> c);
  template <class T>
  void collect_in_children(std::vector<T*>& out, bool include_inactive) const {
    if (!include_inactive && !active_in_hierarchy_) return;
    for (auto* t : get_components<T>()) out.push_back(t);
    for (auto* child : children_) child->collect_in_children<T>(out, include_inactive);
  }

  // What every frame reads comes first, close together (the flags in the room left at the end
  // of Object); names and lists follow.
  bool active_self_ = true;
  bool active_in_hierarchy_ = true;
  bool pending_destroy_ = false;
  bool persistent_ = false;
  World& world_;
  GameObject* parent_ = nullptr;
  int layer_ = 0;
  std::uint64_t pose_generation_ = 0;  // the world's pose journal it was last listed in
  Transform transform_;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::string tag_{kUntagged};
  std::uint64_t created_ = 0;  // creation order in its world
  std::string name_;
};

}  // namespace skycar
