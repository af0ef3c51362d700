// Drawing and releasing the bow through the real engine loop: the force grows 20 a second while "Shot" is held,
// a release after 0.1 s or less shoots nothing, the arrow's impulse is held to 5..20, and full draw beeps and
// sparkles once.
#include <gtest/gtest.h>

#include <cmath>

#include "CombatWorld.h"

namespace {

using player_test::CombatWorld;
using player_test::kFrame;

// On long ground with the bow, and the level's arrow lying at rest far away.
struct WithBow : CombatWorld {
    WithBow() {
        Own({"bow"});
        arrow = MakeArrow();
        StandingAt(0, -100, 100);
    }
    game::Arrow* arrow = nullptr;
};

void ExpectBowPutDown(const game::Player& p, const char* what) {
    EXPECT_FALSE(p.pullingBow) << what;
    EXPECT_FALSE(p.shooting) << what;
    EXPECT_FALSE(p.sparkled) << what;
    EXPECT_FLOAT_EQ(p.shotForce, 0) << what;
    EXPECT_TRUE(p.canWallslide) << what;
    EXPECT_FALSE(p.animator->GetBool("PullBow")) << what;
}

TEST(CombatBow, DrawingBuildsForceAndSlowsThePlayerToAStop) {
    WithBow w;
    game::Player& p = *w.player;
    ASSERT_NE(w.arrow, nullptr);
    w.Device("Shot", 1);
    w.Frame();
    EXPECT_TRUE(p.pullingBow);
    EXPECT_TRUE(p.shooting);
    EXPECT_TRUE(p.animator->GetBool("PullBow"));
    EXPECT_TRUE(CombatWorld::Sound(&game::AudioManager::arrowPullSound)->IsPlaying());
    EXPECT_NEAR(p.shotForce, 20 * kFrame, 1e-5) << "the press frame counts";
    EXPECT_FLOAT_EQ(p.moveSpeed, 0);
    w.Frame(29);
    EXPECT_NEAR(p.shotForce, 10, 1e-3);
    EXPECT_EQ(p.animator->currentStateName(), "bowDraw");
    engine::GameObject* glow = w.object->transform.Find("Bow Charge")->gameObject();
    EXPECT_TRUE(glow->activeSelf()) << "the charge shows while the bow is drawn";
    EXPECT_GT(glow->GetComponent<engine::SpriteRenderer>()->color.a, 0.3f);
    w.Device("Horizontal", 1);
    w.Frame(10);
    EXPECT_NEAR(w.feet().x, 0, 1e-4) << "no running while the bow is drawn";
}

// Hold times in frames of 1/60 s and what the release does.
TEST(CombatBow, ReleaseShootsWithTheForceOfTheHoldTimeCappedTo5To20) {
    struct Case {
        int frames;
        bool shoots;
        float impulse;
    } cases[] = {
        {3, false, 0},    // 0.05 s
        {5, false, 0},    // just under the 0.1 s threshold
        {7, true, 5},     // just over it: the smallest impulse
        {15, true, 5},    // 0.25 s
        {30, true, 10},   // 0.5 s
        {48, true, 16},   // 0.8 s
        {180, true, 20},  // 3 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frames) + " frames held");
        WithBow w;
        game::Player& p = *w.player;
        w.Made("ShotEffect");
        w.Made("DustEffect");
        CombatWorld::StopSounds();
        w.Device("Shot", 1);
        w.Frame(c.frames);
        EXPECT_NEAR(p.shotForce, 20 * kFrame * static_cast<float>(c.frames), 1e-3);
        w.Device("Shot", 0);
        w.Frame();
        ExpectBowPutDown(p, "after the release");
        EXPECT_EQ(game::Arrow::hit, !c.shoots);
        EXPECT_EQ(w.Made("ShotEffect"), c.shoots ? 1 : 0);
        EXPECT_EQ(CombatWorld::Sound(&game::AudioManager::arrowReleaseSound)->IsPlaying(), c.shoots);
        if (!c.shoots) {
            EXPECT_NE(p.animator->currentStateName(), "bowShot");
            continue;
        }
        EXPECT_EQ(w.Made("DustEffect"), 1) << "the arrow vanishes from where it lay";
        EXPECT_EQ(p.animator->currentStateName(), "bowShot");
        EXPECT_NEAR(w.arrow->lastReleaseForce(), c.impulse, 1e-3);
        EXPECT_EQ(w.arrow->rb->bodyType, engine::RigidbodyType2D::Dynamic);
        EXPECT_TRUE(w.arrow->damager->activeSelf());
        // The impulse over the arrow's mass, straight ahead; one physics step of gravity at most since.
        EXPECT_NEAR(w.arrow->rb->velocity.x, c.impulse / w.arrow->rb->mass, 1e-3);
        EXPECT_LE(std::fabs(w.arrow->rb->velocity.y), 9.81f * 0.02f * 2);
        // It left from the bow hand, in front of the player at chest height.
        const engine::Vec2 bow = p.playerEffects->attackEffectSpawner->transform.position().xy();
        EXPECT_NEAR(w.arrow->transform().position().y, bow.y, 0.05f);
        EXPECT_GT(w.arrow->transform().position().x, bow.x - 1e-4);
        EXPECT_LT(w.arrow->transform().position().x, bow.x + 1.0f);
    }
}

TEST(CombatBow, FullDrawBeepsAndSparklesOnceJustAfterOneSecond) {
    WithBow w;
    w.Made("SparkleEffect");
    auto* beep = CombatWorld::Sound(&game::AudioManager::beepSound);
    ASSERT_NE(beep, nullptr);
    beep->Stop();
    w.Device("Shot", 1);
    int sparkleFrame = -1, sparkles = 0;
    for (int frame = 1; frame <= 180; ++frame) {
        w.Frame();
        const int made = w.Made("SparkleEffect");
        if (made && sparkleFrame < 0) {
            sparkleFrame = frame;
            EXPECT_TRUE(beep->IsPlaying());
            EXPECT_TRUE(w.player->sparkled);
        }
        sparkles += made;
    }
    EXPECT_EQ(sparkles, 1);
    EXPECT_GE(sparkleFrame, 60) << "not before the bow is fully drawn";
    EXPECT_LE(sparkleFrame, 61);
    EXPECT_NEAR(w.player->shotForce, 60, 1e-2) << "the force itself is not capped";
    w.Device("Shot", 0);
    w.Frame();
    EXPECT_FLOAT_EQ(w.arrow->lastReleaseForce(), 20);
}

TEST(CombatBow, ArrowsFlyToTheSideThePlayerFaces) {
    WithBow w;
    w.Device("Horizontal", -1);
    w.Frame(2);
    w.Device("Horizontal", 0);
    w.Frame(30);
    ASSERT_FALSE(w.player->m_FacingRight);
    w.Hold("Shot", 30);
    EXPECT_NEAR(w.arrow->rb->velocity.x, -10 / w.arrow->rb->mass, 1e-3);
    EXPECT_LT(w.arrow->transform().position().x, w.feet().x);
}

TEST(CombatBow, NoBowNoDraw) {
    CombatWorld w;
    w.MakeArrow();
    game::Player& p = w.StandingAt(0);
    w.Hold("Shot", 30);
    EXPECT_FALSE(p.shooting);
    EXPECT_FLOAT_EQ(p.shotForce, 0);
    EXPECT_TRUE(game::Arrow::hit);
}

TEST(CombatBow, AReleaseWithoutAnArrowInTheLevelIsLostWithAWarning) {
    CombatWorld w;
    w.Own({"bow"});
    game::Player& p = w.StandingAt(0);
    w.Hold("Shot", 30);
    ExpectBowPutDown(p, "without an arrow");
    EXPECT_TRUE(engine::Log::Contains("There is no arrow in the level"));
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
}

}  // namespace
