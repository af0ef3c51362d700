// Pits and checkpoints through the real engine loop: the player records the checkpoint it touches; a dead zone
// costs a heart and returns it there, or ends the run when fewer than two hearts are left.
#include <gtest/gtest.h>

#include "CombatWorld.h"

namespace {

using player_test::CombatWorld;

// Ground from x = -40 to 40, a checkpoint marker at x = 5 and a pit's dead zone at x = 10; the level has its
// manager and checkpoint controller.
struct Course : CombatWorld {
    explicit Course(int maxHealth) {
        store().SetInt("maxHealth", maxHealth);
        manager = MakeLevelManager();
        Block({-40, -1}, {40, 0});
        checkpoint = Zone({5, 0.5f}, {0.5f, 1}, "Checkpoint");
        Zone({10, 0.5f}, {1, 2}, "DeadZone");
        Spawn({0, 0}, [&](game::Player&) { checkpoints = MakeCheckpointController(); });
        Frame(3);
    }
    // Runs right until the player has touched the dead zone (it is taken back, or the run ends).
    void RunIntoThePit() {
        const int health = game::Player::currentHealth;
        Device("Horizontal", 1);
        FramesUntil([&] { return game::Player::currentHealth != health || game::GameManager::IsGameOver(); }, 300);
        Device("Horizontal", 0);
    }
    game::GameManager* manager = nullptr;
    game::CheckpointController* checkpoints = nullptr;
    engine::GameObject* checkpoint = nullptr;
};

TEST(HealthZones, TouchingACheckpointRecordsItsPosition) {
    Course w(3);
    ASSERT_EQ(w.player->checkpointController.get(), w.checkpoints);
    w.Device("Horizontal", 1);
    ASSERT_GT(w.FramesUntil([&] { return w.feet().x > 5; }, 120), 0);
    EXPECT_EQ(w.checkpoints->lastPosition(), (engine::Vec2{5, 0.5f}));
}

TEST(HealthZones, ADeadZoneWithThreeHeartsCostsOneAndReturnsToTheCheckpoint) {
    Course w(3);
    w.RunIntoThePit();
    EXPECT_EQ(game::Player::currentHealth, 2);
    EXPECT_FALSE(game::GameManager::IsGameOver());
    EXPECT_NEAR(w.feet().x, 5, 0.15f) << "back at the checkpoint (and one frame's run on)";
    EXPECT_FALSE(w.player->isDead);
}

TEST(HealthZones, ADeadZoneWithOneHeartEndsTheRunWithoutTheDeathAnimation) {
    Course w(3);
    game::Player::currentHealth = 1;
    w.RunIntoThePit();
    EXPECT_TRUE(game::GameManager::IsGameOver());
    EXPECT_EQ(game::Player::currentHealth, 1) << "the heart stays";
    EXPECT_TRUE(w.player->isDead) << "the body cannot move on";
    const float stoppedAt = w.feet().x;
    w.Device("Horizontal", 1);
    w.Frame(30);
    EXPECT_NE(w.player->animator->currentStateName(), "death");
    EXPECT_GT(w.feet().x, 9) << "not taken back";
    EXPECT_NEAR(w.feet().x, stoppedAt, 1e-5) << "and it does not run on";
}

TEST(HealthZones, WithoutACheckpointControllerAPitIsReported) {
    CombatWorld w;
    w.StandingAt(0);
    w.Zone({0, 0.5f}, {1, 1}, "DeadZone");
    w.Frame(2);
    EXPECT_EQ(game::Player::currentHealth, 3) << "nothing to return to";
    EXPECT_TRUE(engine::Log::Contains("there is no checkpoint controller"));
}

}  // namespace
