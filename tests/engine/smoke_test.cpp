/*
 * Steps a world with one object once, expecting frame count 1.
 */
#include <gtest/gtest.h>
#include "engine/core/World.h"
TEST(Smoke, WorldSteps) {
    engine::World world;
    world.CreateObject("a");
    world.Step(1.0f / 60);
    EXPECT_EQ(world.time().frameCount, 1);
}
