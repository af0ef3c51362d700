// The striker and its bomb from their templates: the first throw after the start delay and the release after
// the throw clip's moment, the range rule, the bomb bursting on the ground, knocked out of the air by the sword,
// or gone when it has missed, and one hit killing the striker.
#include "game/enemies/StrikerBullet.h"
#include "game/enemies/StrikerController.h"
#include "tests/game/enemies/EnemyWorld.h"

namespace enemy_test {
namespace {

using engine::Vec2;
using game::AudioManager;

// Runs a striker in a simulated world frame by frame and judges its throws by counting the bombs
// alive in that world. StrikerAt sets the range switch before the first frame and keeps the
// spawned object in the shared striker reference, so a test can still ask about it after its
// death. A player must be placed before the first frame, since a striker without one leaves at
// once. The bomb tests spawn the bomb alone, so no throw timing enters into them.
class StrikerTest : public EnemyWorld {
protected:
    game::StrikerController* StrikerAt(Vec2 at, bool useShotDistance) {
        striker = Spawn("StrikerController", at);
        auto* s = striker->GetComponent<game::StrikerController>();
        s->useShotDistance = useShotDistance;
        return s;
    }
    size_t Bombs() const { return world->FindObjectsOfType<game::StrikerBullet>().size(); }
    // Frames until a bomb more than now is in the air.
    int FramesUntilThrown(int limit = 600) {
        // The baseline follows the count down as well as up. With one bomb in the air that bursts,
        // before goes 1, 0, and the next throw reads 1 > 0; a baseline fixed at 1 would miss it.
        size_t before = Bombs();
        return FramesUntil([&] {
            const size_t now = Bombs();
            const bool more = now > before;
            before = now;
            return more;
        }, limit);
    }
    engine::Ref<engine::GameObject> striker;
};

TEST_F(StrikerTest, WithoutARangeTheFirstBombLeavesAfterTheStartDelayAndTheThrowThenEveryPeriod) {
    SoundBank();
    Ground(-30, 30);
    StillPlayer({30, 0});  // far away: no range, no throw sound
    StrikerAt({0, 0}, false);
    const int first = FramesUntilThrown();
    // At 60 frames a second the delay is 60 frames and the clip 0.17 * 60 = 10.2, so the bomb is
    // due near frame 70.
    EXPECT_NEAR(first, 60 + 10, 2) << "startDelay 1 s, then animationLength 0.17 s";
    EXPECT_FALSE(Played(&AudioManager::strikerThrowSound)) << "the player is 12 or more away";
    EXPECT_NEAR(FramesUntilThrown(), 120, 2) << "period 2 s";
}

TEST_F(StrikerTest, WithARangeItThrowsOnTheFirstFrameThePlayerComesWithinItAndEveryPeriodWhileItStays) {
    SoundBank();
    Ground(-30, 30);
    engine::GameObject* player = StillPlayer({-15, 0});
    StrikerAt({0, 0}, true)->left = true;
    // Three seconds outlast both the start delay and a whole period, so only the distance can be
    // holding the throw back.
    Frame(180);
    EXPECT_EQ(Bombs(), 0u) << "exactly 15 away is out of range";
    player->transform.localPosition = {-11.9f, 0, 0};
    // Only the clip's 10.2 frames remain, so the bomb shows on about the 11th; a countdown
    // starting afresh would add 60 or more.
    EXPECT_NEAR(FramesUntilThrown(), 11, 1) << "the countdown has run out: the throw starts at once";
    EXPECT_TRUE(Played(&AudioManager::strikerThrowSound)) << "within 12 units";
    EXPECT_NEAR(FramesUntilThrown(), 120, 2);
}

TEST_F(StrikerTest, ItsBombFliesTheWayItFacesAndBurstsOnTheGround) {
    Ground(-30, 30);
    StillPlayer({-40, 0});
    game::StrikerController* s = StrikerAt({0, 0}, false);
    s->left = true;
    ASSERT_GT(FramesUntilThrown(), 0);
    // The assertion above guarantees an element at index 0. The reference outlives the bomb, which
    // the later Alive check needs.
    engine::Ref<engine::GameObject> bomb = world->FindObjectsOfType<game::StrikerBullet>()[0]->gameObject();
    const float x0 = At(bomb.get()).x;
    Frame(5);
    EXPECT_LT(At(bomb.get()).x, x0) << "to the left";
    const int frames = FramesUntil([&] { return !Alive(bomb); }, 240);
    EXPECT_GT(frames, 0);
    EXPECT_EQ(Count("ExplosionEffect"), 1u) << "it burst where it fell";
}

struct BombStrikeCase {
    const char* tag;
    bool bursts;
};

class BombStruck : public StrikerTest, public ::testing::WithParamInterface<BombStrikeCase> {};

TEST_P(BombStruck, TheSwordAndAnArrowKnockItOutOfTheAir) {
    StillPlayer({-40, 40});
    engine::Ref<engine::GameObject> bomb = Spawn("StrikerBullet", {0, 10});
    Frame();
    // There is no ground here, so a burst can only come from this zone. Its top is half a unit
    // under the bomb's start: the bomb has to fall into it.
    Zone(GetParam().tag, {-1, 5}, {6, 9.5f});
    Frame(30);
    EXPECT_EQ(!Alive(bomb) && Count("ExplosionEffect") == 1, GetParam().bursts);
}

INSTANTIATE_TEST_SUITE_P(Tags, BombStruck,
                         ::testing::Values(BombStrikeCase{"Sword", true}, BombStrikeCase{"Arrow", true},
                                           BombStrikeCase{"Damager", false}),
                         [](const auto& test) { return std::string(test.param.tag); });

TEST_F(StrikerTest, ABombThatMissesEverythingIsGoneOnceItHasFallenOutOfTheLevel) {
    StillPlayer({-40, 40});
    engine::Ref<engine::GameObject> bomb = Spawn("StrikerBullet", {0, 0});
    EXPECT_GT(FramesUntil([&] { return !Alive(bomb); }, 600), 0);
}

struct StrikerHitCase {
    const char* tag;
    bool dies;
};

class StrikerStruck : public StrikerTest, public ::testing::WithParamInterface<StrikerHitCase> {};

TEST_P(StrikerStruck, OneHitKillsIt) {
    SoundBank();
    Ground(-30, 30);
    StillPlayer({-40, 0});
    StrikerAt({0, 0}, true);
    Frame(2);
    Zone(GetParam().tag, {-0.2f, 0.2f}, {0.2f, 0.6f});
    Frame(2);
    // The three checks go together: a tag that must not kill may leave neither a death effect nor
    // a hit sound behind.
    EXPECT_EQ(!Alive(striker), GetParam().dies);
    EXPECT_EQ(Count("StrikerDeathEffect"), GetParam().dies ? 1u : 0u);
    EXPECT_EQ(Played(&AudioManager::heavyHitSound), GetParam().dies);
}

INSTANTIATE_TEST_SUITE_P(Tags, StrikerStruck,
                         ::testing::Values(StrikerHitCase{"Sword", true}, StrikerHitCase{"Arrow", true},
                                           StrikerHitCase{"Damager", true}, StrikerHitCase{"Enemy", false}),
                         [](const auto& test) { return std::string(test.param.tag); });

TEST_F(StrikerTest, AStrikerKilledWhileItThrowsNeverLetsThatBombGo) {
    Ground(-30, 30);
    StillPlayer({-40, 0});
    StrikerAt({0, 0}, false);
    // Frame 62 lies between the start of the throw at about 60 and the release at about 70. The 30
    // frames after the hit run well past that release, so a bomb still let go would be counted.
    Frame(62);  // the throw clip has started
    Zone("Arrow", {-0.2f, 0.2f}, {0.2f, 0.6f});
    Frame(30);
    EXPECT_FALSE(Alive(striker));
    EXPECT_EQ(Bombs(), 0u);
}

TEST_F(StrikerTest, WithoutAPlayerItSaysSoAndLeaves) {
    StrikerAt({0, 0}, false);
    Frame();
    EXPECT_FALSE(Alive(striker));
    EXPECT_TRUE(engine::Log::Contains("There is no player on scene"));
}

}  // namespace
}  // namespace enemy_test
