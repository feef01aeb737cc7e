/*
 * Gives the physics tests a world with physics installed, short helpers that build colliders, and
 * a journal of contact callbacks. A test creates objects, calls listen() on those whose contacts
 * matter, advances time with steps() or seconds(), and then reads the journal, which all listeners
 * share in the order of their callbacks.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/physics/physics.hpp"

namespace skycar::testing {

// Writes every contact callback it receives into a shared journal as "object hook other".
struct ContactJournal : Behaviour<ContactJournal> {
  static constexpr std::string_view kClassName = "ContactJournal";
  explicit ContactJournal(std::vector<std::string>* j = nullptr) : journal(j) {}
  std::vector<std::string>* journal;
  std::vector<Collision> collisions;

  void note(const char* hook, const GameObject& other) {
    // Without a journal no line is written, but on_collision_enter still keeps its copy in
    // collisions.
    if (journal) journal->push_back(game_object().name() + " " + hook + " " + other.name());
  }
  void on_trigger_enter(Collider& c) override { note("enter", c.game_object()); }
  void on_trigger_exit(Collider& c) override { note("exit", c.game_object()); }
  void on_collision_enter(Collision& c) override {
    collisions.push_back(c);
    note("hit", *c.game_object);
  }
};

// A world with physics, stepped one fixed step (0.02 s) per frame.
class PhysicsTest : public ::testing::Test {
 protected:
  static constexpr double kStep = 0.02;

  World world;
  // Declared after world, since members are initialised in order and this one needs the world.
  PhysicsSystem& physics = install_physics(world);
  std::vector<std::string> journal;

  void steps(int n = 1) {
    for (int i = 0; i < n; ++i) world.step(kStep);
  }
  // Adding 0.5 before the cut rounds to the nearest step, so a quotient like 24.9999 still gives
  // 25.
  void seconds(double s) { steps(static_cast<int>(s / kStep + 0.5)); }

  GameObject& box(const std::string& name, Vec3 position, Vec3 size = Vec3(1.f),
                  GameObject* parent = nullptr) {
    GameObject& o = world.create_object(name, parent);
    o.transform().set_position(position);
    o.add_component<BoxCollider>().set_size(size);
    return o;
  }
  GameObject& sphere(const std::string& name, Vec3 position, float radius = 0.5f) {
    GameObject& o = world.create_object(name);
    o.transform().set_position(position);
    o.add_component<SphereCollider>().set_radius(radius);
    return o;
  }
  // Centred at -0.5 and 1 high, so its top face lies at y = 0.
  GameObject& ground() { return box("ground", Vec3(0.f, -0.5f, 0.f), Vec3(50.f, 1.f, 50.f)); }
  ContactJournal& listen(GameObject& o) { return o.add_component<ContactJournal>(&journal); }
};

}  // namespace skycar::testing
