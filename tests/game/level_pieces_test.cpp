// A level's pieces as the drawing sees them.
#include <gtest/gtest.h>

#include "platform/physics2d/polygon_collider2d.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "support/test_game.h"

namespace {

using testing_support::TestGame;

// A piece's collider goes when it reaches the catch zone; its drawing must not go with it.
TEST(LevelPieces, CarryTheirOutlineAndHolesInTheirRenderer) {
  TestGame game;  // the first level
  ASSERT_TRUE(game.started());
  game.frames(2);
  int pieces = 0;
  for (pf::Object* o : game.engine().world().objects()) {
    auto* mr = o->getComponent<pf::MeshRenderer>();
    auto* shape = o->getComponent<pf::PolygonCollider2D>();
    if (!mr || mr->mesh != "piece") continue;
    ++pieces;
    ASSERT_NE(shape, nullptr) << o->name();
    EXPECT_EQ(mr->points, shape->points) << o->name();
    ASSERT_EQ(mr->holes.size(), shape->holes.size()) << o->name();
    for (std::size_t i = 0; i < mr->holes.size(); ++i) {
      EXPECT_EQ(mr->holes[i].center, shape->holes[i].center);
      EXPECT_EQ(mr->holes[i].radius, shape->holes[i].radius);
    }
    EXPECT_FALSE(mr->points.empty());
  }
  EXPECT_GT(pieces, 0);
}

}  // namespace
