// The real player, from its template, walking at moving platforms that stand in a gap of the floor: one whose
// top is a small step above the feet (a riser just leaving the floor) is stepped onto, one at chest height is
// a wall; a seam of a cell between the floor and a platform level with it is walked over.
#include <algorithm>
#include <string>
#include <vector>

#include "game/level/SwitchPlatform.h"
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

struct SeamCase {
    const char* name;
    const char* beside;  // what stands beyond the seam: "ferry", "bridge" (a lever's, switched on) or "ledge"
    float seam;          // its width
    bool crosses;        // the walking player crosses it without dropping in
};

class WalkOverSeam : public HeroWorld, public ::testing::WithParamInterface<SeamCase> {};

// The floor ends at x = 3; beyond the seam stands a platform 3 wide level with it (or plain ground), then the
// floor again one seam further.
TEST_P(WalkOverSeam, AWalkingPlayerCrossesAOneCellSeamBesideAPlatformButNotAPit) {
    const SeamCase& c = GetParam();
    Ground(-10, 3);
    const float from = 3 + c.seam, to = from + 3;
    Ground(to + c.seam, 40);
    if (std::string(c.beside) == "ferry") {
        auto* ferry = Spawn("PlatformController", {(from + to) / 2, -0.22f})->GetComponent<game::PlatformController>();
        ferry->localWaypoints = {Vec3{0, 0, 0}, Vec3{0, 0.01f, 0}};
        ferry->speed = 1e-4f;
    } else if (std::string(c.beside) == "bridge") {
        Spawn("SwitchPlatform", {(from + to) / 2, 0})->GetComponent<game::SwitchPlatform>()->Switch(true);
    } else {
        Ground(from, to);
    }
    Hero({0, 0});
    held["Horizontal"] = 1;
    float lowest = 0;
    RunUntil([&] {
        lowest = std::min(lowest, At(hero).y);
        return At(hero).x > to + c.seam + 2 || At(hero).y < -2;
    }, 300);
    if (c.crosses) {
        EXPECT_GT(lowest, -0.05f) << "it never dropped into a seam";
        EXPECT_GT(At(hero).x, to + c.seam + 2) << "and walked on";
    } else {
        EXPECT_LT(lowest, -0.5f) << "it fell in";
    }
}

const SeamCase kSeams[] = {
    {"HalfACellBesideAFerry", "ferry", 0.5f, true},
    {"ACellBesideAFerry", "ferry", 1.0f, true},
    {"ACellBesideALeversBridge", "bridge", 1.0f, true},
    {"ACellAndAHalfBesideAFerry", "ferry", 1.5f, false},
    {"ACellBetweenTwoLedges", "ledge", 1.0f, false},
};

INSTANTIATE_TEST_SUITE_P(Platforms, WalkOverSeam, ::testing::ValuesIn(kSeams),
                         [](const auto& test) { return std::string(test.param.name); });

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
