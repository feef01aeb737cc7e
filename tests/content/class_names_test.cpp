#include <set>
#include <string>

#include "gameplay_scene_fixture.hpp"

namespace skycar::testing {
namespace {

// Scripts, buttons and messages name classes; every class the game's scenes use must be
// found by its name in a world that has no instance of it yet.
TEST_F(GameplaySceneTest, EveryClassOfTheBuiltScenesIsFoundByItsName) {
  std::set<const ClassInfo*> used;
  visit_every_scene([&](const std::string&) {
    for (const auto& o : world().objects())
      for (const auto& c : o->components())
        if (c->alive()) used.insert(&c->class_info());
  });

  World fresh;
  for (const ClassInfo* info : used)
    EXPECT_EQ(fresh.classes().find(info->name()), info) << info->name();
  EXPECT_GT(used.size(), 40u);
  EXPECT_TRUE(ClassCatalog::clashes().empty());
}

}  // namespace
}  // namespace skycar::testing
