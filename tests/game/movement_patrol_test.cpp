// The enemies' ray-cast controller: the player's passes with gentler slopes and no one-way platforms.
#include <cmath>

#include "tests/support/Characters.h"

using engine::Vec2;
using game::PatrolController2D;

namespace {

constexpr float kDeg = engine::math::Deg2Rad;

// Adds nothing to the scene fixture. It gives these tests their own suite name, and Ground,
// Walker, Feet and the other helpers are inherited.
class PatrolTest : public testsupport::MovementScene {};

TEST_F(PatrolTest, ASixtyDegreeSlopeIsAWallForAnEnemyButNotForThePlayer) {
    Ground(-10, 20, 0);
    // A triangle rising from its foot at x = 2. The walker's box reaches 0.5 to each side, so from
    // x = 1.4 its right edge starts 0.1 short of the foot, and five moves of 0.2 are more than
    // enough to meet it.
    Polygon("slope", {{2, 0}, {6, 0}, {6, 4 * std::tan(60 * kDeg)}});
    PatrolController2D* walker = Walker({1.4f, 0});
    game::Controller2D* player = Player({1.4f, 0});
    for (int i = 0; i < 5; ++i) {
        walker->Move({0.2f, -0.01f});
        player->Move({0.2f, -0.01f}, {1, 0});
    }
    // The limit lies between the two slopes used in this suite: 60° must block, 40° must be
    // climbed.
    EXPECT_EQ(walker->maxClimbAngle, 50);
    EXPECT_TRUE(walker->collision.right);
    EXPECT_FALSE(walker->collision.climbingSlope);
    EXPECT_NEAR(Feet(walker).y, 0, 1e-5);
    EXPECT_TRUE(player->collision.climbingSlope);
    EXPECT_GT(Feet(player).y, 0.5f);
}

TEST_F(PatrolTest, FollowsSlopesWithinItsLimitsUpAndDown) {
    // A 40° ramp up to a plateau at x = 8, seen from both sides.
    const float top = 6 * std::tan(40 * kDeg);
    Ground(-10, 30, 0);
    Polygon("ramp", {{2, 0}, {8, 0}, {8, top}});
    // The plateau starts at the ramp's own top height, so there is no step at the joint.
    Ground(8, 30, top);
    PatrolController2D* walker = Walker({0, 0});
    const float dt = 1.0f / 60;
    int airborne = 0, climbing = 0;
    // Stops once the box's leading edge reaches the plateau. The frame cap keeps a blocked walker
    // from looping forever.
    for (int frame = 0; frame < 600 && Feet(walker).x + 0.5f < 8; ++frame) {
        walker->Move({3 * dt, -1 * dt});  // owners keep pressing down to stay grounded
        airborne += !walker->collision.below;
        climbing += walker->collision.climbingSlope;
    }
    EXPECT_EQ(airborne, 0);
    EXPECT_GT(climbing, 30);

    // Walking back down from a standing start on the ramp.
    walker->transform().localPosition = {6, top - std::tan(40 * kDeg) * 1.5f + 0.2f, 0};
    // On this ramp the box rests on its lower right corner, at x = 6.5, which is 1.5 before the
    // top; hence the 1.5 in the start height. The 0.2 gap closes in about 12 frames at 1/60 each.
    for (int frame = 0; frame < 30; ++frame) walker->Move({0, -1 * dt});
    ASSERT_TRUE(walker->collision.below);
    int descending = 0, frames = 0;
    airborne = 0;
    for (; frames < 600 && Feet(walker).y > 1e-3f; ++frames) {
        walker->Move({-3 * dt, -1 * dt});
        airborne += !walker->collision.below;
        descending += walker->collision.descendingSlope;
    }
    EXPECT_EQ(airborne, 0);
    EXPECT_EQ(descending, frames);
}

TEST_F(PatrolTest, OneWayPlatformsDoNotHoldEnemies) {
    // The centre is half the thickness below 2, which puts the top at y = 2. The first step, from
    // 2.05 to 1.95, already crosses it.
    Box("platform", {0, 2 - 0.125f}, {4, 0.25f}, "OneWay");
    PatrolController2D* walker = Walker({0, 2.05f});
    for (int i = 0; i < 5; ++i) walker->Move({0, -0.1f});
    EXPECT_FALSE(walker->collision.below);
    EXPECT_NEAR(Feet(walker).y, 1.55f, 1e-5) << "it falls through";
}

TEST_F(PatrolTest, MovingOnlySidewaysIsNeverGrounded) {
    Ground(-10, 10, 0);
    PatrolController2D* walker = Walker({0, 0});
    // With no vertical part in the move, ground contact isn't reported even with the feet on the
    // floor. A downward part as small as 0.001 is enough.
    walker->Move({0.1f, 0});
    EXPECT_FALSE(walker->collision.below);
    walker->Move({0.1f, -0.001f});
    EXPECT_TRUE(walker->collision.below);
}

TEST_F(PatrolTest, StandingStillItStillProbesItsFacingSide) {
    struct Case {
        float gap;
        bool touches;
    };
    // The two gaps bracket the probe's reach. Each case needs a fresh scene, since a leftover wall
    // at 0.51 would also be touched in the second.
    for (const Case& k : {Case{0.01f, true}, Case{0.02f, false}}) {
        SetUp();
        Wall(0.5f + k.gap, 2, -1, 3);
        PatrolController2D* walker = Walker({0, 0});
        walker->Move({0, 0});
        EXPECT_EQ(walker->collision.right, k.touches) << k.gap;
        TearDown();
    }
}

TEST_F(PatrolTest, AHalfTurnedBodyMovesBackwardsButLooksForwards) {
    Wall(0.55f, 2, -1, 3);  // 0.05 to the right of the box
    Wall(-3, -0.55f, -1, 3);  // and 0.05 to its left
    PatrolController2D* walker = Walker({0, 0});
    walker->transform().localEulerAngles = {0, 180, 0};
    // The move is clipped in world space, to the 0.05 gap on the right, but applied along the
    // turned body's own x axis, which points to world -x.
    walker->Move({0.1f, 0});
    EXPECT_EQ(walker->collision.faceDir, 1);
    EXPECT_TRUE(walker->collision.right) << "the rays looked towards world +x";
    EXPECT_FALSE(walker->collision.left);
    EXPECT_NEAR(Feet(walker).x, -0.05f, 1e-5) << "clipped by the wall on the right, moved towards -x";

    walker->transform().localEulerAngles = {0, 180, 0};
    // At y = 5 the box is clear of both walls, which end at y = 3.
    walker->transform().localPosition = {0, 5, 0};
    walker->Move({0.1f, 0});
    EXPECT_NEAR(Feet(walker).x, -0.1f, 1e-5) << "in the open it moves the whole 0.1 towards -x";
}

}  // namespace
