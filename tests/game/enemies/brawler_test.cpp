// The brawler from its template: the punch window (wind-up, punch, stand), the reach that starts it, no turning
// mid-punch, waiting at a ledge while following and patrolling again once the player has gone, and patrolling
// between walls.
#include "game/enemies/CallistoContoller.h"
#include "tests/game/enemies/EnemyWorld.h"

namespace enemy_test {
namespace {

using engine::Vec2;

class BrawlerTest : public EnemyWorld {
protected:
    // Spawns the template and returns its behaviour for tuning, while the object stays in brawler
    // for position checks.
    game::CallistoContoller* BrawlerAt(Vec2 at) {
        brawler = Spawn("CallistoContoller", at);
        return brawler->GetComponent<game::CallistoContoller>();
    }
    engine::Ref<engine::GameObject> brawler;
};

struct ReachCase {
    const char* name;
    Vec2 offset;  // of the player
    bool punches;
};

class BrawlerReach : public BrawlerTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(BrawlerReach, PunchesWhenThePlayerIsWithinReachOnAnySide) {
    Ground(-30, 30);
    // Starts far out of reach, so that the brawler settles for five frames without beginning a
    // punch.
    engine::GameObject* player = StillPlayer({50, 50});
    game::CallistoContoller* b = BrawlerAt({0, 0});
    // With no walking speed the gap cannot change by its own steps, and the offset is then
    // measured from where it actually settled.
    b->maxSpeed = 0;
    b->distanceToPunch = 1;
    Frame(5);
    const Vec2 at = At(brawler.get());
    player->transform.localPosition = {at.x + GetParam().offset.x, at.y + GetParam().offset.y, 0};
    Frame();
    EXPECT_EQ(b->isAttacking(), GetParam().punches);
}

// The reach includes its limit: at distance 1 the player is punched, at 1.01 not. The height
// counts too, as the case above it shows.
INSTANTIATE_TEST_SUITE_P(Offsets, BrawlerReach,
                         ::testing::Values(ReachCase{"exactlyItsReachAhead", {1, 0}, true},
                                           ReachCase{"behind", {-0.8f, 0}, true},
                                           ReachCase{"above", {0, 0.9f}, true},
                                           ReachCase{"justOutOfReach", {1.01f, 0}, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(BrawlerTest, APunchCycleIsWindUpPunchAndStandAndItKeepsItsDirectionWhilePunching) {
    Ground(-30, 30);
    engine::GameObject* player = StillPlayer({0.9f, 0});
    game::CallistoContoller* b = BrawlerAt({0, 0});
    b->followRange = 7;
    engine::GameObject* hitBox = brawler->transform.Find("Punch Hitbox")->gameObject();
    Frame();
    ASSERT_TRUE(b->isPreparing());
    EXPECT_FALSE(hitBox->activeSelf()) << "off until the punch clip swings it";
    // At 60 frames a second the 0.25 s wind-up is 15 frames; one frame of slack allows for
    // rounding in the timer.
    const int punch = FramesUntil([&] { return b->isPunching(); });
    EXPECT_NEAR(punch, 15, 1) << "0.25 s wind-up";
    // The player jumps over it: it does not turn while it punches, and lunges on at its walking speed.
    player->transform.localPosition = {-2, 0, 0};
    bool swung = false;
    // The condition runs after each frame, so the facing is checked all through the punch. The hit
    // box is remembered in swung because it need not still be on when the stand begins.
    const int stand = FramesUntil([&] {
        swung = swung || hitBox->activeSelf();
        EXPECT_EQ(b->facing(), 1);
        return b->isStanding();
    });
    EXPECT_TRUE(swung) << "the hit box is switched on during the punch";
    EXPECT_NEAR(stand, 60, 1) << "punchTime 1 s";
    EXPECT_NEAR(b->currentVelocity().x, 4, 1e-3f) << "it lunged forward";
    const int free = FramesUntil([&] { return !b->isAttacking(); });
    EXPECT_NEAR(free, 60, 1) << "recoveryTime 1 s";
    // The player at -2 is behind it but inside the follow range of 7, so once free it has a reason
    // to turn.
    Frame(2);
    EXPECT_EQ(b->facing(), -1) << "now it turns to the player";
}

TEST_F(BrawlerTest, WaitsAtALedgeWhileFollowingAndPatrolsAgainOnceThePlayerHasGone) {
    Ground(-3, 3);
    Ground(10, 20);
    // The player hangs over the gap between the two grounds, 6 units away and so within the follow
    // range of 7; following would lead the brawler over the edge at 3.
    engine::GameObject* player = StillPlayer({6, 0});
    game::CallistoContoller* b = BrawlerAt({0, 0});
    b->followRange = 7;
    ASSERT_GT(FramesUntil([&] { return b->isIdle(); }, 240), 0) << "it reached the ledge";
    Frame(3);  // the steps already under way
    const float edgeX = At(brawler.get()).x;
    Frame(60);
    EXPECT_NEAR(At(brawler.get()).x, edgeX, 0.01f) << "it waits, rather than walking off";
    EXPECT_LT(edgeX, 3);
    // Now about 27 units away, far outside the follow range, so the ledge should turn it back
    // instead of holding it.
    player->transform.localPosition = {30, 0, 0};
    const int frames = FramesUntil([&] { return At(brawler.get()).x < edgeX - 1; }, 240);
    EXPECT_GT(frames, 0) << "it turned and patrols the other way";
    EXPECT_EQ(b->facing(), -1);
}

TEST_F(BrawlerTest, PatrolsBetweenWalls) {
    Ground(-10, 10);
    Block({-4, 0}, {-3, 2});
    Block({3, 0}, {4, 2});
    // Twenty units up is beyond the follow range, which leaves the brawler to patrol.
    StillPlayer({0, 20});
    BrawlerAt({0, 0})->followRange = 7;
    float minX = 0, maxX = 0;
    for (int i = 0; i < 600; ++i) {
        Frame();
        minX = std::min(minX, At(brawler.get()).x);
        maxX = std::max(maxX, At(brawler.get()).x);
    }
    // The inner wall faces are at -3 and 3. Passing 1.5 on both sides proves that it walked and
    // turned; staying inside 3 proves that the walls stopped it.
    EXPECT_GT(maxX, 1.5f);
    EXPECT_LT(maxX, 3);
    EXPECT_LT(minX, -1.5f);
    EXPECT_GT(minX, -3);
}

}  // namespace
}  // namespace enemy_test
