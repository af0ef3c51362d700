// Transforms (mirroring, own-axis moves, parents) and the random source's ranges.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace {

// Checks the transform's maths and the random source's limits with small hand-worked cases. The
// transform tests build objects in a fresh world, change position, rotation, scale or parent, and
// compare the resulting world coordinates within 1e-5, since rotation leaves rounding errors. The
// random tests reseed first, because the generator is shared static state.
void ExpectNear(engine::Vec3 a, engine::Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(Transform, HalfTurnAboutTheVerticalAxisMirrorsXAndOwnAxisMovesIgnoreScale) {
    engine::World world;
    engine::GameObject* body = world.CreateObject("body");
    body->transform.localEulerAngles = {0, 180, 0};
    body->transform.localScale = {2, 3, 1};
    // The half turn sends the step of 1 to x = -1; had the scale of 2 applied, it would be -2.
    body->transform.Translate({1, 0.5f, 0});
    ExpectNear(body->transform.position(), {-1, 0.5f, 0});
    ExpectNear(body->transform.right(), {-1, 0, 0});

    engine::GameObject* child = world.CreateObject("hand", body);
    child->transform.localPosition = {1, 0, 0};
    ExpectNear(child->transform.position(), {-1 - 2, 0.5f, 0});  // the mirrored side, scaled
}

TEST(Transform, NegativeScaleMirrorsChildrenAndReparentingKeepsWorldPosition) {
    engine::World world;
    engine::GameObject* player = world.CreateObject("player");
    player->transform.localPosition = {5, 0, 0};
    engine::GameObject* spawn = world.CreateObject("spawn", player);
    spawn->transform.localPosition = {0.8f, 1, 0};
    player->transform.localScale.x = -1;
    ExpectNear(spawn->transform.position(), {4.2f, 1, 0});
    spawn->transform.SetParent(nullptr);
    ExpectNear(spawn->transform.position(), {4.2f, 1, 0});
    player->transform.localEulerAngles = {0, 0, 90};
    // Scale comes before rotation: (1, 0) is mirrored to (-1, 0), turned 90 degrees to (0, -1),
    // then moved by 5 to (5, -1). The other order would give (5, 1).
    ExpectNear(player->transform.TransformPoint({1, 0, 0}), {5, -1, 0});
    ExpectNear(player->transform.InverseTransformPoint({5, -1, 0}), {1, 0, 0});
}

TEST(Random, IntegerRangesExcludeTheUpperBoundAndFloatRangesReachBoth) {
    engine::Random::Seed(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = engine::Random::Range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
    // An empty range returns its bound.
    EXPECT_EQ(engine::Random::Range(5, 5), 5);
    for (int i = 0; i < 2000; ++i) {
        const float f = engine::Random::Range(1.0f, 1.1f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 1.1f);
    }
    engine::Random::Seed(7);
    // The replay must draw in this same order, a float and then an integer.
    const float a = engine::Random::Value();
    const int b = engine::Random::Range(0, 1000);
    engine::Random::Seed(7);
    EXPECT_EQ(engine::Random::Value(), a) << "a seed replays the same draws";
    EXPECT_EQ(engine::Random::Range(0, 1000), b);
}

}  // namespace
