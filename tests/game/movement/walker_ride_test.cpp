// A crawler patrolling a moving platform: carried with it, turning at its edges, never falling off.
#include <string>

#include "../enemies/EnemyWorld.h"
#include "game/movement/PlatformController.h"

namespace {

// One direction of travel; the names end up in the test names.
struct WalkerRideCase {
    const char* name;
    engine::Vec3 to;  // the platform's second waypoint, from the first
};

class WalkerRide : public enemy_test::EnemyWorld, public ::testing::WithParamInterface<WalkerRideCase> {};

// Every frame checks the crawler against the platform's present position, so its own patrol and
// the ride are tested together. The still player is kept far off at x = -40.
TEST_P(WalkerRide, ACrawlerPatrolsAMovingPlatformWithoutFallingOff) {
    StillPlayer({-40, 0});
    engine::GameObject* o = Spawn("PlatformController", {0, 5});
    auto* platform = o->GetComponent<game::PlatformController>();
    platform->localWaypoints = {{0, 0, 0}, GetParam().to};
    // The platform's top is 0.22 above its centre, at 5.22, so the crawler drops 0.08 and has 20
    // frames to land.
    engine::GameObject* crawler = Spawn("Crawler", {0, 5.3f});
    Frame(20);  // lands
    int turns = 0;
    bool facedRight = FacesRight(crawler);
    for (int i = 0; i < 600; ++i) {
        Frame();
        const engine::Vec2 at = At(crawler), base = At(o);
        ASSERT_NEAR(at.y, base.y + 0.22f, 0.05f) << "frame " << i << ": on the platform's top";
        ASSERT_LT(std::abs(at.x - base.x), 1.6f) << "frame " << i;
        // Adds one whenever the facing differs from the previous frame, so facedRight has to be
        // updated after this line.
        turns += FacesRight(crawler) != facedRight;
        facedRight = FacesRight(crawler);
    }
    // At least three changes of facing, so it has turned at both ends and come back.
    EXPECT_GT(turns, 2) << "it patrolled from edge to edge";
}

INSTANTIATE_TEST_SUITE_P(Directions, WalkerRide,
                         ::testing::Values(WalkerRideCase{"Sideways", {6, 0, 0}}, WalkerRideCase{"Up", {0, 5, 0}},
                                           WalkerRideCase{"Diagonal", {4, -3, 0}}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
