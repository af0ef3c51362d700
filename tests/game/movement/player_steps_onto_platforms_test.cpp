// The real player, from its template, walking at moving platforms that stand in a gap of the floor: one whose
// top is a small step above the feet (a riser just leaving the floor) is stepped onto, one at chest height is
// a wall.
#include <algorithm>
#include <string>
#include <vector>

#include "game/movement/PlatformController.h"
#include "tests/game/enemies/HeroWorld.h"

namespace enemy_test {
namespace {

using engine::Vec2;
using engine::Vec3;

struct StepCase {
    const char* name;
    float top;    // of the platform above the floor when the player starts walking
    float speed;  // of its climb, units a second (0: it waits)
    bool onTop;   // the player ends up riding it
};

class StepOntoPlatform : public HeroWorld, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepOntoPlatform, AWalkingPlayerStepsOntoALowPlatformAndIsStoppedByAHighOne) {
    const StepCase& c = GetParam();
    Ground(-10, 3);
    Ground(6, 30);
    // A riser in the gap between x = 3 and 6, 0.44 thick, climbing 6 units from where it starts.
    engine::GameObject* riser = Spawn("PlatformController", {4.5f, c.top - 0.22f});
    auto* platform = riser->GetComponent<game::PlatformController>();
    platform->localWaypoints = {Vec3{0, 0, 0}, Vec3{0, 6, 0}};
    platform->speed = c.speed > 0 ? c.speed : 1e-4f;
    Hero({0, 0});
    held["Horizontal"] = 1;
    Run(60);
    held["Horizontal"] = 0;
    Run(30);
    const float platformTop = At(riser).y + 0.22f;
    if (c.onTop) {
        EXPECT_NEAR(At(hero).y, platformTop, 0.05f) << "riding the platform";
        EXPECT_GT(At(hero).x, 3) << "over the gap";
    } else {
        EXPECT_NEAR(At(hero).y, 0, 1e-3f) << "still on the floor";
        EXPECT_LT(At(hero).x, 3) << "stopped at the platform's side";
    }
}

// A seam narrower than the player's body between the floor's edge and a platform resting beside it is walked
// over, on the way onto the platform and off it again.
TEST_F(StepOntoPlatform, AWalkingPlayerCrossesASeamNarrowerThanItsBody) {
    Ground(-10, 3);
    Ground(7, 30);
    engine::GameObject* ferry = Spawn("PlatformController", {5, -0.22f});  // from 3.5 to 6.5: seams of 0.5
    auto* platform = ferry->GetComponent<game::PlatformController>();
    platform->localWaypoints = {Vec3{0, 0, 0}, Vec3{0, 0.01f, 0}};
    platform->speed = 1e-4f;
    Hero({0, 0});
    held["Horizontal"] = 1;
    float lowest = 0;
    ASSERT_GT(RunUntil([&] {
                  lowest = std::min(lowest, At(hero).y);
                  return At(hero).x > 9;
              }, 240),
              0);
    EXPECT_GT(lowest, -0.05f) << "it never dropped into a seam";
}

const StepCase kSteps[] = {
    {"FlushWithTheFloor", 0, 0, true},
    {"ALowStepAtRest", 0.3f, 0, true},
    {"ARiserJustLeavingTheFloor", 0, 0.5f, true},
    {"AtChestHeight", 1.0f, 0, false},
};

INSTANTIATE_TEST_SUITE_P(Platforms, StepOntoPlatform, ::testing::ValuesIn(kSteps),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace enemy_test
