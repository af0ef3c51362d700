// Knock-back and recovery over an enemy's own fields, with the rows of the three melee enemies: damage, lift,
// push by the read launch direction, the hit trigger, the decaying push and recovery only on the ground.
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "game/enemies/EnemyRules.h"
#include "game/enemies/Knockback.h"
#include "tests/game/enemies/EnemyWorld.h"

namespace enemy_test {
namespace {

using engine::Vec2;
using game::enemies::HitRule;
using game::enemies::KnockbackState;

// The fields a melee enemy owns, with their starting values.
struct MeleeFields {
    int health = 3;
    bool recovering = false;
    float recoveryCounter = 0;
    float launch = 1;
    Vec2 velocity{};
    KnockbackState state() { return {health, recovering, recoveryCounter, launch, velocity}; }
};

struct RowCase {
    const char* name;
    HitRule rule;
    int launchDirection;  // as the sword sends it
};

class KnockbackRows : public EnemyWorld, public ::testing::WithParamInterface<RowCase> {};

TEST_P(KnockbackRows, AHitTakesItsDamageLiftsByPowerOverTheDivisorAndPushesAlongTheReadDirection) {
    const RowCase& c = GetParam();
    const float power = 10;
    MeleeFields enemy;
    enemy.recoveryCounter = 0.7f;  // in the middle of an earlier recovery
    const int direction = game::enemies::ReadLaunchDirection(c.launchDirection);
    const bool dead = game::enemies::ApplyHit(enemy.state(), c.rule, power, direction, nullptr);
    EXPECT_EQ(enemy.health, 3 - c.rule.damage);
    EXPECT_EQ(dead, enemy.health <= 0);
    EXPECT_TRUE(enemy.recovering);
    EXPECT_EQ(enemy.recoveryCounter, 0) << "a hit restarts the clock";
    EXPECT_FLOAT_EQ(enemy.velocity.y, power / c.rule.liftDivisor);
    EXPECT_FLOAT_EQ(enemy.launch, power * c.rule.pushFactor * static_cast<float>(direction));
}

// Light strike, heavy strike and a contact ("Damager" or "Arrow", no direction) for the ninja, the brawler and
// the jumper.
INSTANTIATE_TEST_SUITE_P(
    MeleeEnemies, KnockbackRows,
    ::testing::Values(RowCase{"ninjaHitFromTheLeft", {1, 2.5f, 1 / 5.0f, "Hit"}, 1},
                      RowCase{"ninjaHitFromTheRight", {1, 2.5f, 1 / 5.0f, "Hit"}, 0},
                      RowCase{"ninjaLaunch", {2, 1.5f, 1 / 15.0f, "Hit"}, 0},
                      RowCase{"ninjaContact", {1, 2.5f, 0, "Hit"}, 0},
                      RowCase{"brawlerHit", {1, 2.5f, 1 / 5.0f, "Hurt"}, 1},
                      RowCase{"brawlerLaunch", {2, 1.5f, 1 / 15.0f, "Hurt2"}, 1},
                      RowCase{"brawlerContact", {1, 2.5f, 0, "Hurt2"}, 1},
                      RowCase{"jumperHit", {1, 2.5f, 0.25f, "Hurt"}, 0},
                      RowCase{"jumperLaunch", {2, 1.5f, 1 / 15.0f, "Launch"}, 1},
                      RowCase{"jumperContact", {1, 2.5f, 0, "Hurt"}, 1},
                      RowCase{"anUnexpectedDirectionIsUsedAsItIs", {1, 2.5f, 1 / 5.0f, "Hit"}, 3}),
    [](const auto& test) { return std::string(test.param.name); });

class Knockback : public EnemyWorld {};

TEST_F(Knockback, AContactLiftsWithoutAnyPushWhicheverWayItReads) {
    for (int direction : {1, -1}) {
        MeleeFields enemy;
        game::enemies::ApplyHit(enemy.state(), {1, 2.5f, 0, "Hit"}, 10, direction, nullptr);
        EXPECT_EQ(enemy.launch, 0);
        EXPECT_FALSE(std::signbit(enemy.launch)) << "no -0 push";
        EXPECT_FLOAT_EQ(enemy.velocity.y, 4);
    }
}

TEST_F(Knockback, TwoHeavyStrikesAreNeededForThreeHitPointsAndOneForTwo) {
    const HitRule heavy{2, 1.5f, 1 / 15.0f, "Hit"};
    MeleeFields three;
    EXPECT_FALSE(game::enemies::ApplyHit(three.state(), heavy, 10, 1, nullptr));
    EXPECT_TRUE(game::enemies::ApplyHit(three.state(), heavy, 10, 1, nullptr));
    MeleeFields two;
    two.health = 2;
    EXPECT_TRUE(game::enemies::ApplyHit(two.state(), heavy, 10, -1, nullptr));
    MeleeFields light;
    light.health = 2;
    EXPECT_FALSE(game::enemies::ApplyHit(light.state(), {1, 2.5f, 0.2f, "Hit"}, 10, -1, nullptr));
    EXPECT_EQ(light.health, 1);
}

TEST_F(Knockback, TheHitSetsTheEnemysTrigger) {
    auto controller = engine::AnimatorController::Parse(
        nlohmann::json::parse(R"({"parameters": {"Hurt2": "trigger"}, "clips": {"idle": {"length": 1}},
                                  "states": {"idle": "idle"}})"),
        "brawlerTest", "test");
    engine::GameObject* o = world->CreateObject("brawler");
    auto* animator = o->AddComponent<engine::Animator>();
    animator->SetController(controller);
    MeleeFields enemy;
    game::enemies::ApplyHit(enemy.state(), {1, 2.5f, 0, "Hurt2"}, 10, 1, animator);
    EXPECT_TRUE(animator->IsTriggerSet("Hurt2"));
}

TEST_F(Knockback, ThePushDecaysEachFrameAndRecoveryWaitsForTheClockAndTheGround) {
    MeleeFields enemy;
    game::enemies::ApplyHit(enemy.state(), {1, 2.5f, 1 / 5.0f, "Hit"}, 10, -1, nullptr);
    ASSERT_FLOAT_EQ(enemy.launch, -2);
    const float dt = kFrame, recoveryTime = 0.5f;

    float expectedLaunch = -2;
    int frames = 0;
    // In the air the clock runs out but the enemy keeps recovering.
    for (; frames < 60; ++frames) {
        EXPECT_FALSE(game::enemies::RecoveryStep(enemy.state(), dt, recoveryTime, false));
        EXPECT_FLOAT_EQ(enemy.velocity.x, expectedLaunch) << "the push of the frame before";
        expectedLaunch += (0 - expectedLaunch) * dt;
        EXPECT_FLOAT_EQ(enemy.launch, expectedLaunch);
    }
    EXPECT_TRUE(enemy.recovering);
    EXPECT_GT(enemy.recoveryCounter, recoveryTime);
    EXPECT_LT(enemy.launch, 0) << "it decays toward 0 without crossing it";

    // The first grounded frame ends it.
    EXPECT_TRUE(game::enemies::RecoveryStep(enemy.state(), dt, recoveryTime, true));
    EXPECT_FALSE(enemy.recovering);
    EXPECT_EQ(enemy.recoveryCounter, 0);
}

TEST_F(Knockback, OnTheGroundItRecoversOnTheFrameTheClockReachesTheRecoveryTime) {
    MeleeFields enemy;
    game::enemies::ApplyHit(enemy.state(), {1, 2.5f, 1 / 5.0f, "Hit"}, 10, 1, nullptr);
    const float dt = 0.125f;  // exact in binary: the clock reaches 0.5 exactly on the fourth frame
    EXPECT_FALSE(game::enemies::RecoveryStep(enemy.state(), dt, 0.5f, true));
    EXPECT_FALSE(game::enemies::RecoveryStep(enemy.state(), dt, 0.5f, true));
    // A hit during recovery restarts the clock.
    game::enemies::ApplyHit(enemy.state(), {1, 2.5f, 1 / 5.0f, "Hit"}, 10, 1, nullptr);
    for (int frame = 1; frame <= 3; ++frame)
        EXPECT_FALSE(game::enemies::RecoveryStep(enemy.state(), dt, 0.5f, true)) << frame;
    EXPECT_TRUE(game::enemies::RecoveryStep(enemy.state(), dt, 0.5f, true)) << "at least the recovery time";
}

}  // namespace
}  // namespace enemy_test
