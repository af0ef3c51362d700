// The water boss in her arena (level 20) with the real player: she waits in her pool until the player walks in,
// rises and runs her clip-driven cycle, rains drops from fixed points at a steady rate, splashes her pool big and
// little, counts every hit on her bar, opens the exit the moment she is beaten, and carries on through a death
// and a revive at the checkpoint.
#include <set>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UISlider.h"
#include "game/bosses/Boss2.h"
#include "game/bosses/BossDrop.h"
#include "game/enemies/LobAim.h"
#include "game/enemies/SwimmerBullet.h"
#include "tests/game/bosses/BossArena.h"

namespace boss_test {
namespace {

using engine::Vec2;

constexpr Vec2 kGate{36.5f, 3};      // the battle activator at the arena's mouth
constexpr Vec2 kCheckpoint{31.5f, 3};

// Fixture for every test below, on top of BossArena, which supplies body, bar, gate, exitZone and
// world. It adds the boss behaviour and her pool, so a test can call the boss directly or let the
// clips drive her.
class WaterBoss : public BossArena {
protected:
    // The base set-up and Load come first because body and the pool are looked up in the loaded
    // level. A fatal failure here keeps gtest from running the test body, so the tests use boss
    // and pool without null checks.
    void SetUp() override {
        BossArena::SetUp();
        Load("level20", "Lady of the Pool", {"lightAttack", "bow"});
        boss = body->GetComponent<game::Boss2>();
        pool = FindNamed("Pool");
        ASSERT_TRUE(boss && pool);
    }
    void EnterArena() { BossArena::EnterArena(kCheckpoint, kGate); }
    void Strike(const char* tag = "Sword") { BossArena::Strike(tag, 1.5f); }
    std::vector<game::BossDrop*> Drops() const { return world->FindObjectsOfType<game::BossDrop>(); }
    bool Hittable() const { return body->GetComponent<engine::BoxCollider2D>()->enabled(); }

    game::Boss2* boss = nullptr;
    engine::GameObject* pool = nullptr;
};

TEST_F(WaterBoss, StaysUnderUntilThePlayerWalksInThenRisesAppearTimeLater) {
    // Four seconds is twice the 2 s appear time checked below, so a countdown that began at load
    // instead of at the player's entry would already have brought her up.
    RunSeconds(4);
    EXPECT_EQ(State(body), "hidden");
    EXPECT_FALSE(Hittable()) << "nothing to hit while she is under";
    EXPECT_FALSE(bar->activeSelf());
    EXPECT_FALSE(exitZone->activeSelf());
    EnterArena();
    EXPECT_TRUE(bar->activeSelf());
    EXPECT_FALSE(gate->activeSelf());
    ASSERT_GT(RunUntil([&] { return State(body) == "rise"; }, 300), 0);
    EXPECT_NEAR(Now() - enteredAt, 2.0f, 2 * kFrame);
    EXPECT_EQ(State(pool), "littleSplash") << "she breaks the surface";
    EXPECT_TRUE(Hittable());
}

TEST_F(WaterBoss, HerClipsRunShotsRainAndADiveAndSheComesBackFromTheWater) {
    EnterArena();
    ASSERT_GT(RunUntil([&] { return State(body) == "rise"; }, 300), 0);
    // The list starts with the state she is already in, because the loop appends only changes from
    // the last entry.
    std::vector<std::string> order{"rise"};
    float bigSplashAt = -1, riseAgainAt = -1;
    // Samples once a frame until she rises a second time, giving up after 1200 frames. A state
    // that came and went within one frame would not be recorded.
    for (int i = 0; i < 60 * 20 && riseAgainAt < 0; ++i) {
        Run(1);
        if (State(body) != order.back()) {
            order.push_back(State(body));
            if (order.back() == "rise") riseAgainAt = Now();
        }
        // Keeps only the first frame of the big splash; later frames in the same state must not
        // move the start of the 2 s measured below.
        if (bigSplashAt < 0 && State(pool) == "bigSplash") bigSplashAt = Now();
    }
    EXPECT_EQ(order, (std::vector<std::string>{"rise", "idle1", "shot1", "idle2", "shot2", "idle3", "rain", "rainHold",
                                               "idle4", "shot3", "splash", "under", "rise"}));
    ASSERT_GT(bigSplashAt, 0);
    EXPECT_NEAR(riseAgainAt - bigSplashAt, 2.0f, 2 * kFrame) << "fromWaterTime after the big splash";
}

TEST_F(WaterBoss, TheRainDropsOnItsFirstFrameThenOnceAPeriod) {
    boss->period = 0.5f;
    // Switched on straight from the test, so the rain runs without entering the arena or waiting
    // for her rain clip.
    boss->ToggleDropON();
    Run(1);
    EXPECT_EQ(boss->dropsMade(), 1) << "the first drop of the fight falls at once";
    EXPECT_EQ(Drops().size(), 1u);
    // Stops just short of the 0.5 s period; the 0.1 s that follows carries the total to about 0.55
    // s, past the second drop but well before a third.
    RunSeconds(0.45f);
    EXPECT_EQ(boss->dropsMade(), 1);
    RunSeconds(0.1f);
    EXPECT_EQ(boss->dropsMade(), 2);
    boss->ToggleDropOFF();
    RunSeconds(0.2f);
    boss->ToggleDropON();
    // Only about 0.05 s of the new period had passed when the rain stopped, so a drop on this
    // frame would mean that switching on again starts afresh, like the first time.
    Run(1);
    EXPECT_EQ(boss->dropsMade(), 2) << "the countdown goes on where it stopped";
    RunSeconds(0.5f);
    EXPECT_EQ(boss->dropsMade(), 3);
}

TEST_F(WaterBoss, DropsFallFromTheFirstThirteenPointsOnly) {
    // With no wait between drops, 600 frames give many times more picks than there are points,
    // enough for each usable one to turn up.
    boss->period = 0;
    boss->ToggleDropON();
    std::set<int> used;
    // Holds the x of every live drop on every frame. Exactly 13 values at the end also shows that
    // drops fall straight down, since any sideways drift would add more.
    std::set<float> columns;
    for (int i = 0; i < 600; ++i) {
        Run(1);
        used.insert(boss->lastDropPoint());
        for (game::BossDrop* d : Drops())
            columns.insert(At(d->gameObject()).x);
    }
    EXPECT_EQ(*used.begin(), 0);
    EXPECT_EQ(*used.rbegin(), 12) << "the fourteenth point is never used";
    EXPECT_EQ(used.size(), 13u);
    // Indices count from 0, so 13 is the fourteenth point, one past the highest index allowed
    // above.
    const Vec2 fourteenth = At(boss->spawnPoints[13].get());
    EXPECT_EQ(columns.size(), 13u);
    EXPECT_FALSE(columns.count(fourteenth.x));
}

struct FrameRate {
    const char* name;
    float frame;
};
// gtest finds this by argument lookup and prints the case name in failure messages instead of the
// raw bytes of the struct.
void PrintTo(const FrameRate& f, std::ostream* os) { *os << f.name; }

class DropFall : public WaterBoss, public ::testing::WithParamInterface<FrameRate> {};

// Steps the world directly so that each step lasts the frame time under test. The change in y is
// compared with speed * 0.5 as it stands, so speed is signed and negative for a falling drop.
TEST_P(DropFall, CoversTheSameGroundEachSecondAtAnyFrameRate) {
    engine::GameObject* drop = world->Instantiate({"BossDrop"}, {50, 14, 0});
    const float speed = drop->GetComponent<game::BossDrop>()->speed;
    world->Step(GetParam().frame);  // Start
    // Read after the starting step, so that whatever this step moves is not counted in the half
    // second.
    const float y0 = At(drop).y;
    // Adding 0.5 rounds to the nearest whole frame before the cast truncates: 15, 30 and 60 frames
    // for the three rates, each making half a second.
    const int frames = static_cast<int>(0.5f / GetParam().frame + 0.5f);
    for (int i = 0; i < frames; ++i) world->Step(GetParam().frame);
    EXPECT_NEAR(At(drop).y - y0, speed * 0.5f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Table, DropFall,
                         ::testing::Values(FrameRate{"Thirty", 1.0f / 30}, FrameRate{"Sixty", 1.0f / 60},
                                           FrameRate{"OneTwenty", 1.0f / 120}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(WaterBoss, ADropHoldsStillInAPause) {
    engine::GameObject* drop = world->Instantiate({"BossDrop"}, {50, 14, 0});
    Run(2);
    const Vec2 before = At(drop);
    world->time().timeScale = 0;
    RunSeconds(1);
    EXPECT_EQ(At(drop), before);
    world->time().timeScale = 1;
}

TEST_F(WaterBoss, ADropSplashesOnTheGroundAndIsGoneAtTheEndOfItsSplash) {
    // Both drops are held by Ref because they destroy themselves during the test, and Alive must
    // still be able to ask about them afterwards.
    engine::Ref<engine::GameObject> falling = world->Instantiate({"BossDrop"}, {40, 8, 0});
    engine::Ref<engine::GameObject> landed = world->Instantiate({"BossDrop"}, {41, 3.55f, 0});
    Run(2);
    EXPECT_EQ(State(landed.get()), "splash") << "ground within 0.6 below: it splashes without moving";
    EXPECT_NEAR(At(landed.get()).y, 3.55f, 1e-6f);
    ASSERT_GT(RunUntil([&] { return falling->GetComponent<game::BossDrop>()->splashed(); }, 120), 0);
    EXPECT_NEAR(At(falling.get()).y, 3.5f, 0.2f) << "it stops just above the floor";
    EXPECT_GT(RunUntil([&] { return !Alive(falling); }, 60), 0) << "its splash clip removes it";
    EXPECT_FALSE(Alive(landed));
}

struct ShotCase {
    const char* name;
    Vec2 target;  // where the player stands
    float side;   // the sign the throw's x must have
};
void PrintTo(const ShotCase& c, std::ostream* os) { *os << c.name; }

class WaterBossShots : public WaterBoss, public ::testing::WithParamInterface<ShotCase> {};

// Calls Shot by hand and runs no frame afterwards, so the bullet is still exactly at the mouth and
// its velocity is the launch velocity, not yet bent by gravity.
TEST_P(WaterBossShots, LobFromHerMouthAtThePlayer) {
    PutPlayer(GetParam().target);
    boss->Shot();
    auto shots = world->FindObjectsOfType<game::SwimmerBullet>();
    ASSERT_EQ(shots.size(), 1u);
    const Vec2 mouth = At(boss->spawnTransform.get());
    EXPECT_EQ(At(shots.front()->gameObject()), mouth);
    // Recomputes the throw from the boss's own angle and gravity, so tuning those values does not
    // break the test. The factor turns degrees into radians.
    const Vec2 expected = game::enemies::LobVelocity(PlayerAt() - mouth, {boss->angleDG * 0.017453292f, boss->gravity,
                                                                         game::SwimmerBullet::kMaxSpeed});
    EXPECT_NEAR(shots.front()->velocity.x, expected.x, 1e-4f);
    EXPECT_NEAR(shots.front()->velocity.y, expected.y, 1e-4f);
    EXPECT_EQ(shots.front()->velocity.x > 0 ? 1.0f : -1.0f, GetParam().side);
    EXPECT_GT(shots.front()->velocity.y, 0) << "a lob goes up first";
}

// The expected sign flips between x = 60 and x = 68, so her mouth must stay between the two;
// moving her in the level means choosing these targets again.
INSTANTIATE_TEST_SUITE_P(Table, WaterBossShots,
                         ::testing::Values(ShotCase{"AcrossTheArena", {45, 3}, -1}, ShotCase{"CloseBy", {60, 3}, -1},
                                           ShotCase{"BehindHerPool", {68, 3}, 1}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(WaterBoss, ABeatenBossThrowsNoMore) {
    // No frame runs between this line and the call, so the refusal has to come from Shot itself
    // and not from a change of state.
    boss->health = 0;
    boss->Shot();
    EXPECT_TRUE(world->FindObjectsOfType<game::SwimmerBullet>().empty());
}

TEST_F(WaterBoss, EveryHitFlashesAndCostsAPointAndEverySecondPlaysTheHitAnimation) {
    EnterArena();
    ASSERT_GT(RunUntil([&] { return State(body) == "idle1"; }, 400), 0);
    auto* sprite = body->GetComponent<engine::SpriteRenderer>();
    auto* animator = body->GetComponent<engine::Animator>();
    Strike();
    EXPECT_EQ(boss->health, 19);
    EXPECT_EQ(slider().value, 19);
    // The trigger is checked as well as the state, because a trigger can be set and still wait for
    // the animator to act on it.
    EXPECT_FALSE(animator->IsTriggerSet("hit")) << "not on the first hit";
    EXPECT_EQ(State(body), "idle1");
    EXPECT_EQ(sprite->color, engine::Color::Black());
    RunSeconds(0.1f);
    EXPECT_EQ(sprite->color, engine::Color::White()) << "a 0.1 s flash";
    Strike();
    EXPECT_EQ(boss->health, 18);
    EXPECT_EQ(State(body), "hurt1") << "the second hit plays the hit animation";
}

TEST_F(WaterBoss, TheLastHitOpensTheExitAtOnceAndSheSinksForGood) {
    EnterArena();
    ASSERT_GT(RunUntil([&] { return State(body) == "idle1"; }, 400), 0);
    // She starts with 20 health, so 19 strikes leave her at 1, with the exit still closed.
    for (int i = 0; i < 19; ++i) Strike();
    EXPECT_FALSE(exitZone->activeSelf());
    // Clears earlier lines so that the message found below can only come from the last strike.
    engine::Log::ClearCapture();
    Strike();
    EXPECT_EQ(boss->health, 0);
    EXPECT_TRUE(exitZone->activeSelf());
    EXPECT_FALSE(bar->activeSelf());
    bool logged = false;
    for (const auto& line : engine::Log::Captured()) logged |= line.text == "Boss is dead";
    EXPECT_TRUE(logged);
    ASSERT_GT(RunUntil([&] { return State(body) == "death"; }, 60), 0);
    // Asks for rain after her death, as a clip might. The 12 s that follow are as long as the
    // revival test gives her to both shoot and rain.
    boss->ToggleDropON();
    RunSeconds(12);
    EXPECT_TRUE(Drops().empty()) << "a beaten boss rains no more";
    EXPECT_EQ(State(body), "death");
    EXPECT_TRUE(exitZone->activeSelf());
}

TEST_F(WaterBoss, ADeathMidFightAndARevivalAtTheCheckpointResumeTheSameFight) {
    EnterArena();
    ASSERT_GT(RunUntil([&] { return State(body) == "idle1"; }, 400), 0);
    Strike();
    DieOnTheBossAndRevive({63.5f, 3.2f});
    EXPECT_NEAR(PlayerAt().x, kCheckpoint.x, 0.5f);
    // Still 19, not 20: the revival neither heals her nor starts the fight over.
    EXPECT_EQ(boss->health, 19);
    EXPECT_TRUE(bar->activeSelf());
    // A set and not a list, because the point at which her cycle is picked up again does not
    // matter, only that both attacks occur within 720 frames.
    std::set<std::string> seen;
    for (int i = 0; i < 60 * 12; ++i) {
        Run(1);
        seen.insert(State(body));
    }
    EXPECT_TRUE(seen.count("rain") && seen.count("shot1")) << "her cycle goes on";
}

}  // namespace
}  // namespace boss_test
