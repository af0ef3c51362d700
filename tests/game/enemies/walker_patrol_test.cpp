// Both ground walkers, from their templates, patrolling real level geometry: turning at walls and ledges on
// either side, turning at a slope too steep to climb, climbing gentler ones, and falling.
#include <cmath>

#include "game/enemies/Crawler.h"
#include "game/enemies/Shadow.h"
#include "game/level/Door.h"
#include "game/movement/PatrolController2D.h"
#include "tests/game/enemies/EnemyWorld.h"

namespace enemy_test {
namespace {

using engine::Vec2;

struct Walker {
    const char* templ;
    float halfWidth;  // of its box
};

class WalkerPatrol : public EnemyWorld, public ::testing::WithParamInterface<Walker> {
protected:
    engine::GameObject* Walk(Vec2 feet) {
        engine::GameObject* w = Spawn(GetParam().templ, feet);
        Frame();  // before the first frame: the player is found
        return w;
    }
    static float WallRayLength(engine::GameObject* w) {
        if (auto* c = w->GetComponent<game::Crawler>()) return c->wallRayLength;
        return w->GetComponent<game::Shadow>()->wallRayLength;
    }
};

TEST_P(WalkerPatrol, TurnsWhenItsProbeReachesAWallAheadAndOnceItsDetectorIsInsideAWallBehind) {
    Ground(-10, 10);
    Block({4, 0}, {5, 3});
    Block({-5, 0}, {-4, 3});
    StillPlayer({0, 30});
    engine::GameObject* w = Walk({0, 0});
    ASSERT_TRUE(FacesRight(w));
    const float ahead = w->transform.Find("Detector")->localPosition.x;
    const float reach = WallRayLength(w);

    for (int lap = 0; lap < 2; ++lap) {
        // Facing right the probe looks ahead: the turn comes on the frame its end reaches the wall, before the
        // body touches it. (The probes run after the move, from where the detector stood before the turn.)
        float probeEndBefore = 0;
        ASSERT_GT(FramesUntil([&] {
                      if (!FacesRight(w)) return true;
                      probeEndBefore = At(w).x + ahead + reach;
                      return false;
                  }),
                  0);
        EXPECT_LT(probeEndBefore, 4) << "the frame before, the probe fell short of the wall";
        EXPECT_GE(At(w).x + ahead + reach, 4) << "on the turn frame it reached it";
        EXPECT_LT(At(w).x + GetParam().halfWidth, 4) << "the body never touched the wall";

        // Facing left the probe looks back, from a detector that has walked into the wall on the left.
        float detectorBefore = 0;
        ASSERT_GT(FramesUntil([&] {
                      if (FacesRight(w)) return true;
                      detectorBefore = At(w).x - ahead;
                      return false;
                  }),
                  0);
        EXPECT_GT(detectorBefore, -4) << "the frame before, the detector was still outside";
        EXPECT_LE(At(w).x - ahead, -4) << "on the turn frame it was inside the wall";
        EXPECT_GT(At(w).x - GetParam().halfWidth, -4) << "the body itself stayed out of the wall";
        EXPECT_NEAR(At(w).y, 0, 1e-3f);
    }
}

TEST_P(WalkerPatrol, TurnsAtTheEdgesOfALedgeBeforeSteppingOff) {
    Ground(-3, 3, 5);  // a ledge in the air
    Ground(-20, 20, -5);
    StillPlayer({0, 30});
    engine::GameObject* w = Walk({0, 5});
    int turns = 0;
    bool facing = FacesRight(w);
    float lowest = At(w).y, left = 0, right = 0;
    for (int frame = 0; frame < 900; ++frame) {
        Frame();
        lowest = std::min(lowest, At(w).y);
        if (FacesRight(w) != facing) {
            facing = FacesRight(w);
            ++turns;
            // The floor probe (0.5 long) found no floor below the detector: the body still stands on the ledge.
            if (facing) left = At(w).x; else right = At(w).x;
            EXPECT_LT(std::fabs(At(w).x), 3) << "turned with its middle on the ledge";
        }
    }
    EXPECT_GE(turns, 4);
    EXPECT_NEAR(lowest, 5, 1e-3f) << "it never stepped off";
    EXPECT_LT(left, -2);
    EXPECT_GT(right, 2);
}

// The door's stop collider is solid ground while it is closed: a walker turns there as at any wall, on both
// sides, and once the door opens it walks on through the doorway.
TEST_P(WalkerPatrol, TurnsAtAClosedDoorAndWalksThroughItOnceItOpens) {
    Ground(-20, 20);
    Block({-6, 0}, {-5, 3});
    StillPlayer({0, 30});
    engine::GameObject* door = Spawn("Door", {3, 0});
    engine::GameObject* w = Walk({0, 0});
    float farthest = At(w).x;
    int turns = 0;
    bool facing = FacesRight(w);
    for (int frame = 0; frame < 600; ++frame) {
        Frame();
        farthest = std::max(farthest, At(w).x);
        if (FacesRight(w) != facing) {
            facing = FacesRight(w);
            ++turns;
        }
    }
    EXPECT_LT(farthest + GetParam().halfWidth, 3 - 0.41f + 0.02f) << "the closed door stopped it";
    EXPECT_GE(turns, 2) << "it patrols between the wall and the door";

    door->GetComponent<game::Door>()->Open();
    ASSERT_GT(FramesUntil([&] { return At(w).x > 6; }, 900), 0) << "the open doorway lets it through";
}

struct SlopeCase {
    const char* name;
    float degrees;
    bool risingRight;  // the slope rises away from a walker that starts left of it
    bool climbs;
};

class WalkerSlope : public EnemyWorld, public ::testing::WithParamInterface<std::tuple<Walker, SlopeCase>> {};

TEST_P(WalkerSlope, ClimbsWhatItsControllerAllowsAndTurnsAtWhatIsTooSteep) {
    const auto& [walker, slope] = GetParam();
    const float run = 2 / std::tan(slope.degrees * engine::math::Deg2Rad);
    StillPlayer({0, 30});
    Ground(-20, 20);
    float footX;
    if (slope.risingRight) {
        footX = 3;
        Polygon({{3, 0}, {3 + run, 0}, {3 + run, 2}});
        Ground(3 + run, 20, 2);
    } else {
        // The walker first turns at a wall on its right, then meets the slope rising to the left.
        footX = -3;
        Block({2, 0}, {3, 3});
        Polygon({{-3, 0}, {-3 - run, 2}, {-3 - run, 0}});
        Ground(-20, -3 - run, 2);
    }
    engine::GameObject* w = Spawn(walker.templ, {0, 0});
    Frame();
    if (!slope.risingRight) {
        ASSERT_GT(FramesUntil([&] { return !FacesRight(w); }), 0);
    }
    const bool startFacing = FacesRight(w);

    float highest = 0;
    const int frames = FramesUntil([&] {
        highest = std::max(highest, At(w).y);
        return At(w).y > 1.9f || FacesRight(w) != startFacing;
    }, 400);
    ASSERT_GT(frames, 0);
    if (slope.climbs) {
        EXPECT_EQ(FacesRight(w), startFacing) << "it walked up the slope without turning";
        EXPECT_GT(At(w).y, 1.9f);
        return;
    }
    EXPECT_NE(FacesRight(w), startFacing) << "it turned at the slope";
    EXPECT_LT(highest, 0.3f) << "without getting up it";
    const float front = At(w).x + (startFacing ? walker.halfWidth : -walker.halfWidth);
    EXPECT_NEAR(front, footX, 0.4f) << "at its foot";
    // And walks away from it.
    Frame(30);
    EXPECT_GT(std::fabs(At(w).x - footX), std::fabs(front - footX) + walker.halfWidth);
}

const Walker kWalkers[] = {{"Crawler", 0.4f}, {"Shadow", 0.3f}};

// A walker faces left by a half turn, and its controller then clips the move against what lies behind it (the
// move follows the body's axes, the rays the sign of the amount): facing left it does not climb, and meets a
// rising slope as a wall its detector walks into.
const SlopeCase kSlopes[] = {
    {"up45", 45, true, true},
    {"up26", 26.57f, true, true},
    {"steep60", 60, true, false},
    {"steep60Left", 60, false, false},
    {"up45Left", 45, false, false},
};

INSTANTIATE_TEST_SUITE_P(Walkers, WalkerPatrol, ::testing::ValuesIn(kWalkers),
                         [](const auto& test) { return std::string(test.param.templ); });
INSTANTIATE_TEST_SUITE_P(Walkers, WalkerSlope,
                         ::testing::Combine(::testing::ValuesIn(kWalkers), ::testing::ValuesIn(kSlopes)),
                         [](const auto& test) {
                             return std::string(std::get<0>(test.param).templ) + "_" + std::get<1>(test.param).name;
                         });

}  // namespace
}  // namespace enemy_test
