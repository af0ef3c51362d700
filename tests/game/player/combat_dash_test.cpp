// The heavy attack: a 0.2 s dash straight ahead without gravity, its larger hitbox, and one dash per airtime.
#include <gtest/gtest.h>

#include "CombatWorld.h"

namespace {

using player_test::CombatWorld;

// High in the air above long ground, falling, with the heavy attack.
struct Airborne : CombatWorld {
    // The player starts 12 units above the ground's top at y = 0, because the tests still expect
    // it in the air half a second after a dash.
    Airborne() {
        Own({"heavyAttack", "bow"});
        Block({-40, -1}, {40, 0});
        Spawn({0, 12});
        Frame(3);
    }
};

TEST(CombatDash, InMidAirMovesTwoUnitsSidewaysIn0_2SecondsWithoutFalling) {
    Airborne w;
    game::Player& p = *w.player;
    ASSERT_FALSE(w.grounded());
    ASSERT_TRUE(p.landedAfterDash);
    // Taken before the press, because the press frame may already move the player.
    const engine::Vec2 start = w.feet();
    w.Tap("LaunchAttack");
    EXPECT_TRUE(p.launchAttacking);
    EXPECT_FALSE(p.canGetDamage);
    EXPECT_FALSE(p.landedAfterDash);
    EXPECT_TRUE(p.launchSwordHitbox->activeSelf());
    EXPECT_EQ(p.launchSwordHitbox->tag, "Sword");
    EXPECT_FLOAT_EQ(p.moveSpeed, 0) << "no run speed while dashing";
    EXPECT_EQ(p.animator->currentStateName(), "launchAttack");
    auto* swing = CombatWorld::Sound(&game::AudioManager::swingSound);
    ASSERT_NE(swing, nullptr);
    EXPECT_FLOAT_EQ(swing->source().Pitch(), 1);
    EXPECT_FLOAT_EQ(game::CameraShake::ShakeAmplitude, 3);
    EXPECT_FLOAT_EQ(game::CameraShake::ShakeFrequency, 1);

    ASSERT_GT(w.FramesUntil([&] { return !p.launchAttacking; }, 30), 0);
    const engine::Vec2 end = w.feet();
    // 10 units a second for 0.2 s; the frame that ends the dash may add one frame's worth.
    EXPECT_GE(end.x - start.x, 2 - 1e-3);
    // One frame at 10 units a second is about 0.167 units, so up to about 2.168 passes with the
    // tolerance.
    EXPECT_LE(end.x - start.x, 2 + 10.0f / 60 + 1e-3);
    EXPECT_NEAR(end.y, start.y, 1e-4) << "no gravity during the dash";
    EXPECT_TRUE(p.canGetDamage);
    EXPECT_FALSE(p.launchSwordHitbox->activeSelf());
    // The speed may lag behind launchAttacking, so it is checked one frame after the flag clears.
    w.Frame();
    EXPECT_FLOAT_EQ(p.moveSpeed, p.startSpeed) << "the run speed is back on the next frame";
}

TEST(CombatDash, OneDashPerAirtimeUntilLandingOrAWallSlide) {
    Airborne w;
    game::Player& p = *w.player;
    w.Tap("LaunchAttack");
    w.Frame(30);  // the dash and the drift after it
    ASSERT_FALSE(p.launchAttacking);
    ASSERT_FALSE(w.grounded());
    // The dash takes 12 of those 30 frames and the other 18 let its sideways speed die down, so
    // from here x hardly changes unless a new dash starts.
    const float x = w.feet().x;
    w.Tap("LaunchAttack");
    EXPECT_FALSE(p.launchAttacking) << "refused in the same airtime";
    EXPECT_FALSE(p.launchSwordHitbox->activeSelf());
    // Eleven frames of a real dash would cover about 1.8 units, far beyond the 0.05 allowed below.
    w.Frame(11);
    EXPECT_NEAR(w.feet().x, x, 0.05f) << "no second dash";

    ASSERT_GT(w.FramesUntil([&] { return w.grounded(); }, 200), 0);
    EXPECT_TRUE(p.landedAfterDash) << "landing gives the dash back";
    w.Tap("LaunchAttack");
    EXPECT_TRUE(p.launchAttacking);
}

TEST(CombatDash, AWallSlideGivesTheDashBack) {
    CombatWorld w;
    w.Own({"heavyAttack"});
    w.Block({-20, -1}, {20, 0});
    w.SlideWall({2, 0}, {3, 30});
    w.Spawn({-1, 20});
    w.Frame(2);
    // Two units of dash from x = -1 end near x = 1, short of the wall's face at x = 2, so holding
    // right afterwards has to close the gap before the slide begins.
    w.Tap("LaunchAttack");  // towards the wall
    w.Frame(15);
    ASSERT_FALSE(w.player->landedAfterDash);
    w.Device("Horizontal", 1);
    ASSERT_GT(w.FramesUntil([&] { return w.player->wallSliding; }, 120), 0);
    EXPECT_TRUE(w.player->landedAfterDash);
}

// Each case leaves one reason to refuse: the first lacks the heavy attack, the second owns it but
// has the bow drawn. A refusal must not use up the dash either, so landedAfterDash stays true.
TEST(CombatDash, RefusedWithoutTheAbilityOrWhileDrawingTheBow) {
    struct Case {
        const char* what;
        std::initializer_list<const char*> owned;
        bool drawing;
    } cases[] = {{"without the ability", {"bow"}, false}, {"while drawing the bow", {"heavyAttack", "bow"}, true}};
    for (const Case& c : cases) {
        CombatWorld w;
        w.Own(c.owned);
        game::Player& p = w.StandingAt(0);
        if (c.drawing) {
            w.Device("Shot", 1);
            w.Frame(3);
        }
        const float x = w.feet().x;
        w.Device("LaunchAttack", 1);
        // Twelve frames are the length of a whole dash, so one that had started would show up as
        // about two units of movement.
        w.Frame(12);
        EXPECT_FALSE(p.launchAttacking) << c.what;
        EXPECT_TRUE(p.landedAfterDash) << c.what;
        EXPECT_FALSE(p.launchSwordHitbox->activeSelf()) << c.what;
        EXPECT_NEAR(w.feet().x, x, 1e-4) << c.what;
    }
}

}  // namespace
