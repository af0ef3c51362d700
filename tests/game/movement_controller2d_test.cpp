// The player's ray-cast controller against real colliders.
#include <cmath>

#include <nlohmann/json.hpp>

#include "tests/support/Characters.h"

using engine::Vec2;
using game::Controller2D;

namespace {

// Rays start this far inside the box's edges. With 0.015, a box 1 wide has its ray origins at
// 0.485 to either side of its middle, and the expected positions below take this inset into
// account.
constexpr float kSkin = game::RaycastController::skinWidth;
constexpr float kDeg = engine::math::Deg2Rad;

class Controller2DTest : public testsupport::MovementScene {};

// The counts are rounded to the nearest whole number: 4.85 gives 5 where cutting off would give 4.
// The spacing divides by one less than the count, since n rays have n - 1 gaps, which puts the
// outer rays exactly on the inset corners.
TEST_F(Controller2DTest, RayLayoutFollowsTheBox) {
    Controller2D* c = Player({0, 5}, {1, 1.5f});
    EXPECT_EQ(c->coll.get(), c->gameObject()->GetComponent<engine::BoxCollider2D>());
    EXPECT_EQ(c->horizontalRayCount, 7);  // 1.47 / 0.2 = 7.35
    EXPECT_EQ(c->verticalRayCount, 5);    // 0.97 / 0.2 = 4.85
    EXPECT_NEAR(c->horizontalRaySpacing, 1.47f / 6, 1e-6);
    EXPECT_NEAR(c->verticalRaySpacing, 0.97f / 4, 1e-6);
    EXPECT_EQ(c->collision.faceDir, 1);
    // The origins belong to the place where the box was when they were last computed, so they are
    // refreshed before being read.
    c->UpdateRaycastOrigins();
    EXPECT_NEAR(c->raycastOrigins.bottomLeft.x, -0.485f, 1e-6);
    EXPECT_NEAR(c->raycastOrigins.bottomLeft.y, 5.015f, 1e-6);
    EXPECT_NEAR(c->raycastOrigins.topRight.x, 0.485f, 1e-6);
    EXPECT_NEAR(c->raycastOrigins.topRight.y, 6.485f, 1e-5);
}

// A zero move still looks for a wall on the side the body faces. The cases bracket its reach: a
// gap of 0.01 counts as touching and 0.02 does not.
TEST_F(Controller2DTest, StandingStillAgainstAWall) {
    struct Case {
        int side;   // +1 wall on the right, -1 on the left
        float gap;  // between box and wall
        bool touches;
    };
    const Case cases[] = {{1, 0.005f, true}, {1, 0.01f, true}, {1, 0.02f, false},
                          {-1, 0.01f, true}, {-1, 0.02f, false}};
    for (const Case& k : cases) {
        // Each case needs a world without the previous case's wall, so the fixture is rebuilt by
        // hand. GoogleTest also calls SetUp() before the test and TearDown() after it, so both
        // have to bear being called twice in a row.
        SetUp();
        Ground(-5, 5, 0);
        const float face = 0.5f + k.gap;  // the wall's near face, from the body's middle
        if (k.side > 0) Wall(face, face + 1, 0, 3);
        else Wall(-face - 1, -face, 0, 3);
        Controller2D* c = Player({0, 0});
        // A zero move gives no direction of its own, so the facing side is set here to point at
        // the wall.
        c->collision.faceDir = k.side;
        c->Move({0, 0}, {0, 0});
        EXPECT_EQ(c->collision.right, k.touches && k.side > 0) << k.side << " " << k.gap;
        EXPECT_EQ(c->collision.left, k.touches && k.side < 0) << k.side << " " << k.gap;
        EXPECT_FALSE(c->collision.below) << "no downward move, no ground";
        // A touching wall brings the box edge onto it: hit distance − skin, times the facing sign.
        EXPECT_NEAR(Feet(c).x, k.touches ? k.gap * static_cast<float>(k.side) : 0.0f, 1e-5);
        TearDown();
    }
}

// Flat ground to x = 2, then a slope of 30° rising to the right.
class SlopeTest : public Controller2DTest {
protected:
    // The foot stays at x = 2 and the crest at x = 8 for every angle; only the height changes,
    // 3.46 at 30 degrees, 6 at 45 and 16.5 at 70. The climbing test puts its plateau at x = 8
    // because of this.
    void Build(float angle) {
        Ground(-10, 20, 0);
        const float run = 6;
        Polygon("slope", {{2, 0}, {2 + run, 0}, {2 + run, run * std::tan(angle * kDeg)}});
    }
};

// The first climbing move is split in two: flat up to the foot of the slope, then what is left
// along the slope. The second move starts on the slope and goes up it entirely.
TEST_F(SlopeTest, WalkingOntoASlopeWalksToItsFootThenClimbs) {
    Build(30);
    Controller2D* c = Player({1.4f, 0});  // right edge at 1.9
    c->Move({0, -0.01f}, {0, 0});
    ASSERT_TRUE(c->collision.below);

    Vec2 before = Feet(c);
    c->Move({0.2f, -0.01f}, {1, 0});
    EXPECT_TRUE(c->collision.climbingSlope);
    EXPECT_TRUE(c->collision.below);
    EXPECT_NEAR(c->collision.slopeAngle, 30, 1e-3);
    // The lowest ray started 0.015 above the ground at x = 1.885 and met the slope where it is 0.015 high.
    const float toFoot = 2 + kSkin / std::tan(30 * kDeg) - 1.885f - kSkin;
    // With numbers: the foot is 2 + 0.026 - 1.885 - 0.015 = 0.126 away, so 0.074 of the 0.2 is
    // left to climb. That makes 0.126 + 0.866 * 0.074 = 0.190 sideways and 0.037 up.
    const float climbed = 0.2f - toFoot;
    Vec2 moved = Feet(c) - before;
    EXPECT_NEAR(moved.x, toFoot + std::cos(30 * kDeg) * climbed, 1e-4);
    EXPECT_NEAR(moved.y, std::sin(30 * kDeg) * climbed, 1e-4);

    before = Feet(c);
    c->Move({0.2f, -0.01f}, {1, 0});
    // The angle of the previous move is kept next to the current one; both moves met the same
    // slope.
    EXPECT_NEAR(c->collision.slopeAngleOld, 30, 1e-3);
    EXPECT_TRUE(c->collision.climbingSlope);
    moved = Feet(c) - before;
    EXPECT_NEAR(moved.x, std::cos(30 * kDeg) * 0.2f, 1e-4) << "the whole move goes up the slope";
    EXPECT_NEAR(moved.y, std::sin(30 * kDeg) * 0.2f, 1e-4);
    EXPECT_NEAR(moved.Length(), 0.2f, 1e-4) << "as fast along the slope as asked on the flat";
}

// Walks at 6 units a second with gravity applied as in play, and counts the frames without ground.
// The frame limit only stops a body that gets stuck.
TEST_F(SlopeTest, ClimbingASlopeNeverLeavesTheGround) {
    for (float angle : {30.0f, 45.0f, 70.0f}) {
        SetUp();
        Build(angle);
        const float top = 6 * std::tan(angle * kDeg);
        Ground(8, 30, top);  // a plateau at the top of the slope
        Controller2D* c = Player({-1, 0});
        const float dt = 1.0f / 60;
        float vy = 0;
        int airborne = 0, climbing = 0;
        // Up the slope and on along the plateau: the last climb past the crest does not lift it off either.
        for (int frame = 0; frame < 600 && Feet(c).x < 12; ++frame) {
            vy = std::max(vy - 27.5f * dt, -10.0f);
            c->Move({6 * dt, vy * dt}, {1, 0});
            if (c->collision.below) vy = 0;
            airborne += !c->collision.below;
            climbing += c->collision.climbingSlope;
        }
        EXPECT_EQ(airborne, 0) << angle;
        // Guards the check above: a body that never got onto the slope would also have no airborne
        // frames.
        EXPECT_GT(climbing, 10) << angle;
        // Another 6 units of walking at most, still short of the plateau's end at 30, to let the
        // height settle before it is compared.
        for (int frame = 0; frame < 60; ++frame) c->Move({6 * dt, -0.1f}, {1, 0});
        EXPECT_NEAR(Feet(c).y, top, 1e-3) << angle << ": on the plateau";
        TearDown();
    }
}

// Climbing 0.2 along a 30 degree slope would raise the body by 0.1. The jump asks for 0.5, which
// is more, so the upward move is kept whole and the slope acts as a wall.
TEST_F(SlopeTest, AJumpFasterThanTheSlopeRisesIsNotBent) {
    Build(30);
    Controller2D* c = Player({1.4f, 0});
    const Vec2 before = Feet(c);
    c->Move({0.2f, 0.5f}, {1, 0});
    EXPECT_FALSE(c->collision.climbingSlope);
    EXPECT_TRUE(c->collision.right) << "the slope face stops the jump sideways";
    EXPECT_NEAR(Feet(c).y - before.y, 0.5f, 1e-5);
}

// The pair 79 and 85 brackets the limit of 80, and 60 against a limit of 50 shows that the field
// decides, not the steepness alone.
TEST_F(SlopeTest, ClimbLimitDecidesBetweenSlopeAndWall) {
    struct Case {
        float angle;
        float maxClimbAngle;
        bool climbs;
    };
    const Case cases[] = {{45, 80, true}, {60, 80, true}, {79, 80, true}, {85, 80, false}, {60, 50, false}};
    for (const Case& k : cases) {
        SetUp();
        Build(k.angle);
        Controller2D* c = Player({1.4f, 0});
        c->maxClimbAngle = k.maxClimbAngle;
        // The first move uses up part of its length getting to the foot, 0.1 away from the box;
        // the flags checked below are those of the third.
        for (int i = 0; i < 3; ++i) c->Move({0.2f, -0.01f}, {1, 0});
        EXPECT_EQ(c->collision.climbingSlope, k.climbs) << k.angle;
        EXPECT_EQ(c->collision.right, !k.climbs) << k.angle;
        if (k.climbs) EXPECT_GT(Feet(c).y, 0.2f) << k.angle;
        else  // the lowest ray meets the face 0.015 above the ground
            EXPECT_NEAR(Feet(c).x, 1.5f + kSkin / std::tan(k.angle * kDeg), 1e-4) << k.angle;
        TearDown();
    }
}

// A plateau at y = 10 up to x = 0, then a slope falling to the right, then flat ground at y = 0.
class DescentTest : public Controller2DTest {
protected:
    static constexpr float kDt = 1.0f / 60;

    // The drop is always 10, so the run follows from the angle: 17.3 units at 30 degrees, 2.7 at
    // 75. The lower ground goes on for 20 units past the foot, so the walk ends on solid floor.
    Controller2D* Build(float angle, float maxDescendAngle, Vec2 feet) {
        Ground(-10, 0, 10);
        const float run = 10 / std::tan(angle * kDeg);
        Polygon("slope", {{0, 10}, {0, 0}, {run, 0}});
        Ground(0, run + 20, 0);
        Controller2D* c = Player(feet);
        c->maxDescendAngle = maxDescendAngle;
        return c;
    }
    // Moves as the player does: its gravity, its vertical speed zeroed on the ground.
    bool Frame(Controller2D* c, float speedX) {
        // The speed is clamped before the move and cleared after it; clearing it first would lose
        // the contact this move is about to find.
        vy_ = std::max(vy_ - 27.5f * kDt, -10.0f);
        c->Move({speedX * kDt, vy_ * kDt}, {1, 0});
        if (c->collision.below) vy_ = 0;
        return c->collision.below;
    }
    // Carried from one Frame() call to the next, and zero after each frame that ends on the
    // ground.
    float vy_ = 0;
};

TEST_F(DescentTest, WalkingDownAGentleEnoughSlopeNeverLeavesTheGround) {
    for (float angle : {30.0f, 45.0f, 75.0f}) {
        SetUp();
        // Dropped onto the slope, then walking down it at the player's run speed.
        const float x = 1.5f;
        // The slope falls to the right, so the box's left edge, at x - 0.5 = 1, is over the
        // highest ground. The feet start 0.3 above the slope there: at 45 degrees the slope is at
        // 9 and the feet at 9.3.
        Controller2D* c = Build(angle, 80, {x, 10.3f - std::tan(angle * kDeg) * (x - 0.5f)});
        for (int i = 0; i < 60; ++i) Frame(c, 0);
        ASSERT_TRUE(c->collision.below) << angle;
        int airborne = 0, descending = 0, frames = 0;
        // `frames` outlives the loop because the number of descending frames is compared with it.
        for (; frames < 600 && Feet(c).y > 1e-3f; ++frames) {
            airborne += !Frame(c, 6);
            descending += c->collision.descendingSlope;
        }
        EXPECT_EQ(airborne, 0) << angle;
        EXPECT_EQ(descending, frames) << angle << ": every frame on the slope follows it";
        EXPECT_NEAR(Feet(c).y, 0, 1e-3) << angle << ": reached the bottom";
        TearDown();
    }
}

// At 84 degrees with a limit of 80 the slope must not be followed at all: the body walks off the
// plateau and falls beside the face, without a single descending frame.
TEST_F(DescentTest, WalkingOffASteeperSlopeFalls) {
    Controller2D* c = Build(84, 80, {-1, 10});
    int airborne = 0, descending = 0;
    for (int frame = 0; frame < 120 && Feet(c).y > 1e-3f; ++frame) {
        airborne += !Frame(c, 6);
        descending += c->collision.descendingSlope;
    }
    EXPECT_GT(airborne, 5);
    EXPECT_EQ(descending, 0);
}

// Walking at run speed over the top of a slope or off an edge: the ground is followed on every frame where a
// walkable slope goes on, and left where the ground drops away.
struct CrestCase {
    const char* name;
    float angle;
    enum Shape { UpToPlateau, FlatOntoDownSlope, PeakUpThenDown, LedgeOverADrop } shape;
    bool staysGrounded;
};

class CrestTest : public Controller2DTest, public ::testing::WithParamInterface<CrestCase> {
protected:
    // Builds the ground from x = 0 on; returns where the walk ends.
    float Build(const CrestCase& k) {
        // All slopes are 3 high, so the run depends on the angle: 5.2 units at 30 degrees and 1.7
        // at 60. The ledge uses neither the angle nor the run, only the drop.
        const float rise = 3, run = rise / std::tan(k.angle * kDeg);
        switch (k.shape) {
            case CrestCase::UpToPlateau:
                Ground(-10, 0, 0);
                Polygon("up", {{0, 0}, {run, 0}, {run, rise}});
                Ground(run, run + 10, rise);
                return run + 5;
            case CrestCase::FlatOntoDownSlope:
                Ground(-10, 0, 0);
                Polygon("down", {{0, 0}, {0, -rise}, {run, -rise}});
                Ground(0, run + 10, -rise);
                return run + 5;
            case CrestCase::PeakUpThenDown:
                Ground(-10, 0, 0);
                Polygon("up", {{0, 0}, {run, 0}, {run, rise}});
                Polygon("down", {{run, rise}, {run, 0}, {2 * run, 0}});
                Ground(2 * run, 2 * run + 10, 0);
                return 2 * run + 5;
            case CrestCase::LedgeOverADrop:
                Ground(-10, 0, 0);
                Ground(0, 10, -rise);
                return 5;
        }
        return 0;
    }
};

// The walk begins on flat ground three units before the change in shape, so each case crosses it
// at full speed.
TEST_P(CrestTest, GroundedOnEveryFrameOverACrest) {
    const CrestCase& k = GetParam();
    const float end = Build(k);
    Controller2D* c = Player({-3, 0});
    // With the limit at 80, the 75 degree descent has to be followed and the 85 degree one has to
    // be left.
    c->maxDescendAngle = 80;
    const float dt = 1.0f / 60;
    float vy = 0;
    c->Move({0, -0.01f}, {0, 0});
    ASSERT_TRUE(c->collision.below);
    int airborne = 0;
    for (int frame = 0; frame < 600 && Feet(c).x < end; ++frame) {
        vy = std::max(vy - 27.5f * dt, -10.0f);
        c->Move({6 * dt, vy * dt}, {1, 0});
        if (c->collision.below) vy = 0;
        airborne += !c->collision.below;
    }
    // Without this a body stuck before the crest would pass as grounded on every frame.
    EXPECT_GE(Feet(c).x, end) << "walked the whole way";
    if (k.staysGrounded) {
        EXPECT_EQ(airborne, 0);
    } else {
        // Falling 3 units takes about 28 frames, so more than 5 tells a real fall from a brief
        // loss of contact.
        EXPECT_GT(airborne, 5) << "the body falls off the ledge";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, CrestTest,
    ::testing::Values(CrestCase{"UpTo30DegreePlateau", 30, CrestCase::UpToPlateau, true},
                      CrestCase{"UpTo60DegreePlateau", 60, CrestCase::UpToPlateau, true},
                      CrestCase{"FlatOnto30DegreeDescent", 30, CrestCase::FlatOntoDownSlope, true},
                      CrestCase{"FlatOnto60DegreeDescent", 60, CrestCase::FlatOntoDownSlope, true},
                      CrestCase{"FlatOnto75DegreeDescent", 75, CrestCase::FlatOntoDownSlope, true},
                      CrestCase{"Peak45Degrees", 45, CrestCase::PeakUpThenDown, true},
                      CrestCase{"FlatOnto85DegreeDescentFalls", 85, CrestCase::FlatOntoDownSlope, false},
                      CrestCase{"LedgeOverADropFalls", 90, CrestCase::LedgeOverADrop, false}),
    [](const auto& test) { return std::string(test.param.name); });

// Boxes with a side too short for two rays at the usual spacing still cast a ray from each corner, so they
// stand on floors and stop at walls on that side too.
struct SmallBoxCase {
    const char* name;
    Vec2 size;
};

class SmallBoxTest : public Controller2DTest, public ::testing::WithParamInterface<SmallBoxCase> {};

// At the usual spacing of 0.2 a side of 0.28 gives 0.25 / 0.2 = 1.25, rounded to one ray and no
// gap to divide by; a side of 0.1 gives none at all. Hence the minimum of two rays and the checks
// that the spacings are finite.
TEST_P(SmallBoxTest, CastsTwoRaysASideAndStillCollides) {
    Ground(-5, 5, 0);
    Wall(1, 2, -1, 3);
    Controller2D* c = Player({0, 0.5f}, GetParam().size);
    EXPECT_GE(c->horizontalRayCount, 2);
    EXPECT_GE(c->verticalRayCount, 2);
    EXPECT_TRUE(std::isfinite(c->horizontalRaySpacing));
    EXPECT_TRUE(std::isfinite(c->verticalRaySpacing));
    // Thirty moves ask for 3 units each way, far more than the 0.5 down to the floor or the
    // distance to the wall, so the body has to be held by the contact.
    for (int i = 0; i < 30; ++i) c->Move({0, -0.1f}, {0, 0});
    EXPECT_TRUE(c->collision.below);
    EXPECT_NEAR(Feet(c).y, 0, 1e-4) << "stands on the floor";
    for (int i = 0; i < 30; ++i) c->Move({0.1f, -0.01f}, {1, 0});
    EXPECT_TRUE(c->collision.right);
    EXPECT_NEAR(Feet(c).x + GetParam().size.x / 2, 1, 1e-4) << "stopped by the wall";
}

INSTANTIATE_TEST_SUITE_P(Sizes, SmallBoxTest,
                         ::testing::Values(SmallBoxCase{"Narrow", {0.2f, 1}}, SmallBoxCase{"Flat", {1, 0.2f}},
                                           SmallBoxCase{"Tiny", {0.1f, 0.1f}},
                                           SmallBoxCase{"JustUnderTwoRays", {0.28f, 0.28f}}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(Controller2DTest, LandsOnAOneWayPlatformAndJumpsUpThroughIt) {
    Box("platform", {0, 2 - 0.125f}, {4, 0.25f}, "OneWay");
    Controller2D* c = Player({0, 2.05f});
    c->Move({0.05f, -0.1f}, {0, 0});
    EXPECT_TRUE(c->collision.below);
    EXPECT_NEAR(Feet(c).y, 2, 1e-4) << "ray origins rest 0.015 above the surface";

    // Set below the platform by hand, with the box already reaching into it from underneath. The
    // two moves up lead through 1.8 to 2.1, and the move down of 0.2 would end at 1.9 if the top
    // did not catch it.
    c->transform().localPosition = {0, 1.5f, 0};
    for (int i = 0; i < 2; ++i) {
        c->Move({0, 0.3f}, {0, 0});
        EXPECT_FALSE(c->collision.below);
        EXPECT_FALSE(c->collision.above);
    }
    EXPECT_NEAR(Feet(c).y, 2.1f, 1e-5) << "passed up through the platform";
    c->Move({0, -0.2f}, {0, 0});
    EXPECT_TRUE(c->collision.below);
    EXPECT_NEAR(Feet(c).y, 2, 1e-4);
}

// The ray origins are 0.085 deep and each move lifts the body by 0.015, so the sixth move brings
// them out: six lifts make 0.09, leaving the feet at 1.99. The moves after that find the surface
// and close the last 0.01.
TEST_F(Controller2DTest, RisesOutOfAOneWayPlatformItFellBackInto) {
    const float top = 2;
    Box("platform", {0, top - 0.125f}, {4, 0.25f}, "OneWay");
    Controller2D* c = Player({0, top - 0.1f});  // ray origins 0.085 inside the platform
    for (int move = 0; move < 6; ++move) {
        const float y = Feet(c).y;
        c->Move({0, -0.01f}, {0, 0});
        EXPECT_TRUE(c->collision.below) << move;
        EXPECT_NEAR(Feet(c).y - y, kSkin, 1e-5) << "up by the skin width while the origins are inside";
    }
    for (int move = 0; move < 3; ++move) c->Move({0, -0.01f}, {0, 0});
    EXPECT_TRUE(c->collision.below);
    EXPECT_NEAR(Feet(c).y, top, 1e-4) << "then it rests on the platform";
}

// The scene has no ground at all, so the contact can come only from the flag, which both forms of
// Move() take as their last argument. It holds for one move: the second call passes false and the
// body is airborne again.
TEST_F(Controller2DTest, APlatformThatCarriesTheBodyMakesItGrounded) {
    Controller2D* c = Player({0, 50});
    c->Move({0, 0.1f}, true);
    EXPECT_TRUE(c->collision.below) << "even in mid-air";
    c->Move({0, 0.1f}, {0, 0}, false);
    EXPECT_FALSE(c->collision.below);
}

TEST_F(Controller2DTest, AZeroMoveProbesOnlySideways) {
    Ground(-5, 5, 0);
    Wall(0.51f, 1.5f, 0, 3, "WallSlide");
    Controller2D* c = Player({0, 0});
    c->Move({0, 0}, {0, 0});
    EXPECT_FALSE(c->collision.below) << "not moving down, so not grounded this frame";
    EXPECT_TRUE(c->collision.wallslideable);
    EXPECT_TRUE(c->collision.right);
    c->collision.faceDir = -1;
    c->Move({0, 0}, {0, 0});
    EXPECT_FALSE(c->collision.wallslideable) << "the probe looks the way the body faces";
}

// Both walls stand 0.005 from the box, so each move runs into the wall on its side. The second
// move also shows that the flags are worked out anew and not left over from the first wall.
TEST_F(Controller2DTest, OnlyWallSlideSurfacesAreWallslideable) {
    Wall(0.505f, 1.5f, -3, 3, "Ground");
    Wall(-1.5f, -0.505f, -3, 3, "WallSlide");
    Controller2D* c = Player({0, 0});
    c->Move({0.1f, -0.1f}, {1, 0});
    EXPECT_TRUE(c->collision.right);
    EXPECT_FALSE(c->collision.wallslideable);
    c->Move({-0.1f, -0.1f}, {-1, 0});
    EXPECT_TRUE(c->collision.left);
    EXPECT_TRUE(c->collision.wallslideable);
}

// Each zero move takes the edge back by 0.015 while the ray origins are inside the wall: 2.05,
// 2.035, 2.02, 2.005. By then the origin is outside at 1.99, 0.01 from the wall, so the fourth
// move corrects by 0.01 - 0.015 = -0.005 and lands on 2. The fifth must change nothing.
TEST_F(Controller2DTest, ABoxPushedIntoAWallMovesOutBySkinWidths) {
    Wall(2, 3, -5, 5);
    Controller2D* c = Player({1.55f, 0});  // right edge 0.05 inside the wall
    c->Move({0, 0}, {0, 0});
    EXPECT_TRUE(c->collision.right);
    EXPECT_NEAR(Feet(c).x, 1.55f - kSkin, 1e-5) << "0.015 away from the wall";
    for (int i = 0; i < 4; ++i) c->Move({0, 0}, {0, 0});
    EXPECT_NEAR(Feet(c).x + 0.5f, 2, 1e-4) << "out, with its edge on the wall";
}

// The head is at 1 and the ceiling at 1.2, so of the 0.5 asked for only 0.2 is granted.
TEST_F(Controller2DTest, BumpsItsHeadOnACeiling) {
    Wall(-3, 3, 1.2f, 2);
    Controller2D* c = Player({0, 0});
    c->Move({0, 0.5f}, {0, 0});
    EXPECT_TRUE(c->collision.above);
    EXPECT_FALSE(c->collision.below);
    EXPECT_NEAR(Feet(c).y, 0.2f, 1e-5);
}

// The trace reports the contacts of the latest move, so a landing has to come before it is
// written.
TEST_F(Controller2DTest, TheTraceShowsTheContacts) {
    Ground(-5, 5, 0);
    Controller2D* c = Player({0, 0.001f});
    c->Move({0, -0.1f}, {0, 0});
    nlohmann::json line;
    c->WriteTrace(line);
    EXPECT_EQ(line["below"], true);
    EXPECT_EQ(line["above"], false);
    EXPECT_EQ(line["left"], false);
    EXPECT_EQ(line["right"], false);
}

}  // namespace
