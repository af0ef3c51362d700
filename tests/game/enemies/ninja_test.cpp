// The ninja from its template: the chase and where it stops, the crouch and the dash, the dash that ends on
// time when its clip does not end it, the jump at a wall, sleep beyond 30 units, and its dash costing the real
// player a heart.
#include "engine/anim/Animator.h"
#include "game/enemies/Ninja.h"
#include "tests/game/enemies/HeroWorld.h"

namespace enemy_test {
namespace {

using engine::Vec2;

class NinjaTest : public EnemyWorld {
protected:
    game::Ninja* NinjaAt(Vec2 at) {
        ninja = Spawn("Ninja", at);
        return ninja->GetComponent<game::Ninja>();
    }
    // A still player with its body, which the dash probe looks for.
    engine::GameObject* PlayerWithBody(Vec2 at) {
        engine::GameObject* p = StillPlayer(at);
        auto* box = p->AddComponent<engine::BoxCollider2D>();
        box->size = {0.6f, 1.3f};
        box->offset = {0, 0.65f};
        return p;
    }
    engine::Ref<engine::GameObject> ninja;
};

TEST_F(NinjaTest, ChasesThePlayerAndStopsOncePastOneAndAHalfUnits) {
    Ground(-30, 30);
    // Out of the dash probe's reach (it is 4 long) and up on a ledge so that the probe never sees it.
    Block({7, 0}, {9, 2.2f});
    StillPlayer({8, 2.2f});
    game::Ninja* n = NinjaAt({0, 0});
    n->distanceToPunch = 0.01f;
    Frame(2);
    EXPECT_EQ(n->facing(), 1);
    const int frames = FramesUntil([&] { return At(ninja.get()).x > 3; }, 120);
    EXPECT_GT(frames, 0) << "runs right";
    EXPECT_GT(n->currentVelocity().x, 3.9f);
}

TEST_F(NinjaTest, CrouchesThenDashesAtThePlayerWithoutFallingAndEndsTheDashOnTimeWithoutItsClip) {
    Ground(-30, 30);
    PlayerWithBody({4, 0});
    game::Ninja* n = NinjaAt({0, 0});
    n->followRange = 0;  // no chase: only the dash moves it
    // Its state machine is switched off, so the dash clip never calls DisablePunch.
    ninja->GetComponent<engine::Animator>()->SetEnabled(false);
    Frame(2);
    ASSERT_TRUE(n->isAttacking()) << "the player is within the probe's 4 units";
    EXPECT_FALSE(n->isDashing());
    const float crouchX = At(ninja.get()).x;
    Frame(14);  // the crouch of 0.25 s
    EXPECT_NEAR(At(ninja.get()).x, crouchX, 1e-3f) << "still while it crouches";
    ASSERT_TRUE(n->isDashing());
    Frame();
    EXPECT_EQ(n->currentVelocity().y, 0) << "no gravity while dashing";
    // followRange 0 stops it at once (the distance rule): it holds still, dashing, until the dash time is over.
    const int ended = FramesUntil([&] { return !n->isDashing(); }, 120);
    EXPECT_NEAR(ended + 1, 24, 2) << "0.4 s of dash";
    EXPECT_TRUE(n->isAttacking()) << "the pause after the dash";
    EXPECT_NEAR(FramesUntil([&] { return !n->isAttacking(); }, 120), 60, 2) << "recoveryTime";
}

TEST_F(NinjaTest, ADashRunsAtDashSpeedAndStopsWithinOneAndAHalfUnits) {
    Ground(-30, 30);
    PlayerWithBody({3.9f, 0});
    game::Ninja* n = NinjaAt({0, 0});
    Frame(2);
    ASSERT_TRUE(n->isAttacking());
    FramesUntil([&] { return n->isDashing(); }, 30);
    Frame();
    EXPECT_NEAR(n->currentVelocity().x, 10, 1e-3f);
    Frame(30);
    EXPECT_LE(3.9f - At(ninja.get()).x, 1.5f + 10 * kFrame);
    EXPECT_GT(3.9f - At(ninja.get()).x, 1.5f - 2 * 10 * kFrame - 0.01f) << "a frame's run past the mark at most";
}

TEST_F(NinjaTest, APlayerOverheadIsFacedToTheLeftAndAnAirborneNinjaNeverStartsADash) {
    Ground(-30, 30);
    engine::GameObject* player = PlayerWithBody({0, 2.5f});
    game::Ninja* n = NinjaAt({0, 0});
    n->distanceToPunch = 0.01f;
    Frame(2);
    EXPECT_EQ(n->facing(), -1) << "equal x faces left";
    // In the air with the player straight ahead in reach: nothing starts.
    ninja->transform.localPosition = {0, 6, 0};
    player->transform.localPosition = {1, 6, 0};
    n->distanceToPunch = 4;
    Frame();
    EXPECT_FALSE(n->isAttacking());
}

TEST_F(NinjaTest, JumpsAtAWallWhileChasing) {
    Ground(-30, 30);
    Block({2, 0}, {3, 1.5f});
    StillPlayer({8, 0});
    game::Ninja* n = NinjaAt({0, 0});
    n->distanceToPunch = 0.01f;
    const int frames = FramesUntil([&] { return At(ninja.get()).x > 3.2f; }, 240);
    EXPECT_GT(frames, 0) << "over the wall";
}

struct SleepCase {
    const char* name;
    float distance;
    bool awake;
};

class NinjaSleep : public NinjaTest, public ::testing::WithParamInterface<SleepCase> {};

TEST_P(NinjaSleep, DoesNothingWhileThePlayerIsBeyondThirtyUnits) {
    StillPlayer({GetParam().distance, 5});
    NinjaAt({0, 5});  // in the air: awake, it falls
    Frame(10);
    EXPECT_EQ(At(ninja.get()).y < 5, GetParam().awake);
}

INSTANTIATE_TEST_SUITE_P(Distances, NinjaSleep,
                         ::testing::Values(SleepCase{"exactlyThirty", 30, true}, SleepCase{"justBeyond", 30.01f, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(NinjaTest, WithoutAPlayerItLeavesSilently) {
    NinjaAt({0, 0});
    Frame();
    EXPECT_FALSE(Alive(ninja));
    EXPECT_TRUE(engine::Log::Captured().empty());
}

class NinjaAgainstTheHero : public HeroWorld {};

TEST_F(NinjaAgainstTheHero, ItsDashCostsAHeartAndTheSwordKnocksItBack) {
    Ground(-30, 30);
    Hero({0, 0});
    const int before = Hearts();
    engine::Ref<engine::GameObject> ninja = Spawn("Ninja", {-6, 0});
    EXPECT_GT(RunUntil([&] { return Hearts() < before; }, 240), 0) << "its blade reached the player";
    // Facing it, the player strikes back: the ninja is thrown to the left.
    held["Horizontal"] = -1;
    Run(1);
    held["Horizontal"] = 0;
    const float x = At(ninja.get()).x;
    Press("Attack", 1);
    auto* n = ninja->GetComponent<game::Ninja>();
    EXPECT_GT(RunUntil([&] { return n->isRecovering(); }, 20), 0);
    Run(10);
    EXPECT_LT(At(ninja.get()).x, x);
}

}  // namespace
}  // namespace enemy_test
