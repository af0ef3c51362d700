// Damage through the real engine loop: harmful trigger contacts cost a heart, then a second of flickering
// invulnerability; the last heart ends the run; a sword swing keeps the player from harm.
#include <gtest/gtest.h>

#include <vector>

#include "CombatWorld.h"
#include "engine/core/Reflection.h"

namespace {

using player_test::CombatWorld;
using player_test::kFrame;

// Standing on the ground with the given number of hearts (at least three containers) and abilities.
struct Standing : CombatWorld {
    explicit Standing(int hearts = 3, std::initializer_list<const char*> owned = {}) {
        store().SetInt("maxHealth", std::max(hearts, 3));
        Own(owned);
        manager = MakeLevelManager();
        StandingAt(0);
        game::Player::currentHealth = hearts;
    }
    // A harmful trigger over the player's box.
    engine::GameObject* Harm(const std::string& tag = "Enemy") { return Zone({0, 0.7f}, {1, 1}, tag, "Enemy"); }
    game::GameManager* manager = nullptr;
};

TEST(HealthDamage, StandingInAnEnemyCostsAHeartAtOnceThenOneASecond) {
    Standing w(5);
    ASSERT_EQ(game::Player::currentHealth, 5);
    w.Harm();
    std::vector<float> drops;
    const float start = w.world.time().time;
    int health = game::Player::currentHealth;
    while (w.world.time().time - start < 2.5f) {
        w.Frame();
        if (game::Player::currentHealth != health) {
            EXPECT_EQ(game::Player::currentHealth, health - 1) << "one heart at a time";
            health = game::Player::currentHealth;
            drops.push_back(w.world.time().time - start);
        }
    }
    ASSERT_EQ(drops.size(), 3u);
    EXPECT_LE(drops[0], 0.02f + kFrame) << "at the first contact step";
    // A second of invulnerability, then the next physics step of the contact.
    EXPECT_NEAR(drops[1] - drops[0], 1.0f, 0.02f + kFrame);
    EXPECT_NEAR(drops[2] - drops[1], 1.0f, 0.02f + kFrame);
    EXPECT_EQ(game::Player::currentHealth, 2);
    EXPECT_FALSE(w.player->isDead);
}

TEST(HealthDamage, OnlyEnemiesAndHazardsHurt) {
    struct Case {
        const char* tag;
        bool hurts;
    } cases[] = {{"Enemy", true}, {"Damager", true}, {"Untagged", false}, {"Sword", false}};
    for (const Case& c : cases) {
        Standing w;
        w.Harm(c.tag);
        w.Frame(5);
        EXPECT_EQ(game::Player::currentHealth, c.hurts ? 2 : 3) << c.tag;
        EXPECT_EQ(w.player->canGetDamage, !c.hurts) << c.tag;
    }
}

TEST(HealthDamage, AHitShakesTheCameraPlaysTheHitSoundAndShowsTheHurt) {
    Standing w;
    auto* hitSound = CombatWorld::Sound(&game::AudioManager::mediumHitSound);
    ASSERT_NE(hitSound, nullptr);
    hitSound->Stop();
    w.Harm();
    w.FramesUntil([&] { return game::Player::currentHealth == 2; }, 5);
    EXPECT_TRUE(hitSound->IsPlaying());
    EXPECT_FLOAT_EQ(game::CameraShake::ShakeAmplitude, 3);
    EXPECT_FLOAT_EQ(game::CameraShake::ShakeFrequency, 3);
    EXPECT_EQ(w.player->animator->currentStateName(), "hurt");
    EXPECT_GT(w.player->velocity.y, 0) << "the hurt clip's hop";
}

TEST(HealthDamage, TheSpriteFlickersBlackAndWhileForASecondAndEndsWhite) {
    Standing w;
    engine::SpriteRenderer* sprite = w.player->sr.get();
    ASSERT_NE(sprite, nullptr);
    w.Harm();
    ASSERT_GT(w.FramesUntil([&] { return game::Player::currentHealth == 2; }, 5), 0);
    EXPECT_EQ(sprite->color, engine::Color::Black()) << "black on the hit's first frame";
    EXPECT_TRUE(w.player->canFlick);
    // Swaps every 0.5 s: white for the second half second, then black again as the invulnerability ends.
    std::vector<engine::Color> seen{sprite->color};
    for (int frame = 1; frame <= 55 && w.player->canFlick; ++frame) {
        w.Frame();
        if (sprite->color != seen.back()) seen.push_back(sprite->color);
        EXPECT_TRUE(sprite->color == engine::Color::White() || sprite->color == engine::Color::Black());
    }
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[1], engine::Color::White());
    w.world.Destroy(w.world.FindWithTag("Enemy"));
    w.Frame(10);
    EXPECT_FALSE(w.player->canFlick);
    EXPECT_TRUE(w.player->canGetDamage);
    EXPECT_EQ(sprite->color, engine::Color::White()) << "it ends on white";
}

TEST(HealthDamage, ATintOtherThanWhiteOrBlackIsLeftAlone) {
    Standing w;
    w.player->sr->color = {1, 0, 0, 1};
    w.Harm();
    w.Frame(40);
    EXPECT_EQ(w.player->sr->color, (engine::Color{1, 0, 0, 1}));
    w.Frame(30);
    EXPECT_EQ(w.player->sr->color, engine::Color::White()) << "the end of the invulnerability sets white";
}

TEST(HealthDamage, TheLastHeartEndsTheRun) {
    Standing w(1);
    w.Harm();
    w.Frame();
    ASSERT_EQ(game::Player::currentHealth, 0);
    EXPECT_TRUE(w.player->isDead);
    EXPECT_TRUE(game::GameManager::IsGameOver()) << "the lose menu";
    w.Frame(2);
    EXPECT_EQ(w.player->animator->currentStateName(), "death");
    // Nothing more happens to a dead player: no more damage, and the per-frame step stands still.
    const engine::Vec2 at = w.feet();
    w.world.Destroy(w.world.FindWithTag("Enemy"));
    w.Frame();
    w.Harm("Damager");
    w.Device("Horizontal", 1);
    w.Frame(90);
    EXPECT_EQ(game::Player::currentHealth, 0);
    EXPECT_NEAR(w.feet().x, at.x, 1e-5);
    EXPECT_EQ(w.player->animator->currentStateName(), "death");
}

TEST(HealthDamage, AHitDuringASwordSwingDoesNothing) {
    for (const char* button : {"Attack", "LaunchAttack"}) {
        Standing w(3, {"lightAttack", "heavyAttack"});
        w.Tap(button);
        ASSERT_FALSE(w.player->canGetDamage) << button;
        w.Zone({1.5f, 0.7f}, {6, 1}, "Enemy", "Enemy");  // wide enough for the dash
        w.Frame(5);
        EXPECT_EQ(game::Player::currentHealth, 3) << button;
        // The swing's end makes the player vulnerable again, and the contact goes on.
        w.Frame(20);
        EXPECT_EQ(game::Player::currentHealth, 2) << button;
    }
}

TEST(HealthDamage, ClipOperationsByName) {
    Standing w;
    game::Player& p = *w.player;
    p.canFlick = true;
    EXPECT_TRUE(engine::CallByName(p, "StopFlicker"));
    EXPECT_FALSE(p.canFlick);
    p.velocity.y = 0;
    EXPECT_TRUE(engine::CallByName(p, "DamageJump"));
    EXPECT_FLOAT_EQ(p.velocity.y, p.maxJumpVelocity / 3);
}

}  // namespace
