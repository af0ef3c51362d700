// Wall sliding, the wall stick, the wall leap and the ledge hang, against real colliders.
#include <gtest/gtest.h>

#include "PlayerWorld.h"
#include "game/audio/AudioManager.h"

namespace {

using player_test::kFrame;
using player_test::PlayerWorld;

constexpr float kGravityStep = 27.5f * kFrame;

// A wall-slide wall whose left face is x = 2, from the ground up to `wallTop`, and the player beside it.
struct BesideWall : PlayerWorld {
    BesideWall(float wallTop, engine::Vec2 feet) {
        ground = Block({-20, -1}, {20, 0});
        SlideWall({2, 0}, {3, wallTop});
        Spawn(feet);
    }
    engine::GameObject* ground = nullptr;
};

// Falling beside a tall wall while pushing into it.
struct Sliding : BesideWall {
    Sliding() : BesideWall(20, {1.6f, 10}) {
        Device("Horizontal", 1);
        slideFrames = FramesUntil([&] { return player->wallSliding; }, 120);
        Frame(20);
    }
    int slideFrames = -1;
};

TEST(PlayerWall, SlidesDownAWallNoFasterThanThree) {
    Sliding w;
    ASSERT_GT(w.slideFrames, 0);
    EXPECT_TRUE(w.player->wallSliding);
    EXPECT_EQ(w.player->wallDirX, 1);
    EXPECT_TRUE(w.controller->collision.wallslideable);
    EXPECT_NEAR(w.object->transform.position().x + 0.3f, 2, 1e-3) << "the box touches the wall";
    const float y = w.feet().y;
    w.Frame();
    // Capped before the move, then gravity adds one step on the next frame's speed.
    EXPECT_NEAR(y - w.feet().y, 3 * kFrame, 1e-4);
    EXPECT_TRUE(w.player->landedAfterDash);
    EXPECT_TRUE(w.player->animator->GetBool("WallSliding"));
}

TEST(PlayerWall, PushingAwaySticksForAQuarterSecondThenLetsGo) {
    Sliding w;
    ASSERT_TRUE(w.player->wallSliding);
    const float x = w.feet().x;
    w.Device("Horizontal", -1);
    int stuck = 0;
    while (w.player->velocity.x == 0 && stuck < 60) {
        w.Frame();
        if (w.player->velocity.x == 0) {
            ++stuck;
            EXPECT_FLOAT_EQ(w.feet().x, x);
            EXPECT_TRUE(w.player->m_FacingRight);
        }
    }
    // 0.25 s of frames, one more where the countdown reaches zero at the limit of float rounding.
    EXPECT_GE(stuck, 15);
    EXPECT_LE(stuck, 16);
    // On the frame it lets go the player moves off but does not turn while still sliding.
    EXPECT_LT(w.player->velocity.x, 0);
    EXPECT_TRUE(w.player->m_FacingRight) << "no turning while wall sliding";
    EXPECT_LT(w.feet().x, x);
    w.Frame();
    EXPECT_FALSE(w.player->wallSliding);
    EXPECT_FALSE(w.player->m_FacingRight);
}

TEST(PlayerWall, HoldingTowardsTheWallOrLettingGoKeepsTheStick) {
    Sliding w;
    for (float input : {1.0f, 0.0f}) {
        w.Device("Horizontal", input);
        w.Frame(30);
        EXPECT_TRUE(w.player->wallSliding) << "input " << input;
        EXPECT_FLOAT_EQ(w.player->velocity.x, 0) << "input " << input;
        EXPECT_FLOAT_EQ(w.player->timeToWallUnstick, 0.25f) << "input " << input;
    }
}

TEST(PlayerWall, WallLeapThrowsThePlayerAwayAndUp) {
    Sliding w;
    ASSERT_NE(w.world.Instantiate({"SoundBank"}, {}, {}), nullptr);
    w.player->_doubleJump = true;
    w.Device("Horizontal", 0);
    w.Frame();
    const float x = w.feet().x;
    w.Device("Jump", 1);
    w.Frame();
    // Leap (-8, 12) this frame, then the frame's own smoothing and gravity.
    EXPECT_NEAR(w.player->velocity.y, 12 - kGravityStep, 1e-4);
    EXPECT_LT(w.player->velocity.x, -6);
    EXPECT_LT(w.feet().x, x - 0.1f);
    EXPECT_FALSE(w.player->isDoubleJumping) << "a wall leap never double-jumps in its own call";
    EXPECT_LE(game::PlayerInput::jumpPressedRemember, 0);
    EXPECT_FLOAT_EQ(game::AudioManager::instance->jumpSound->source().Pitch(), 0.6f);
    EXPECT_TRUE(w.player->animator->IsInState("jump"));
    w.Frame();
    EXPECT_FALSE(w.player->wallSliding);
}

TEST(PlayerWall, LeapInTheGraceTimeIsFollowedByAGroundJump) {
    // Standing against the wall, the ground goes away: the player slides while the grace time still runs.
    BesideWall w(20, {1.69f, 0});
    w.Block({-20, -30}, {20, -29});
    w.Device("Horizontal", 1);
    w.Frame(3);
    ASSERT_TRUE(w.grounded());
    w.world.Destroy(w.ground);
    ASSERT_GT(w.FramesUntil([&] { return w.player->wallSliding; }, 10), 0);
    ASSERT_GT(w.player->groundedRemember, 0);
    w.Device("Horizontal", 0);
    w.Device("Jump", 1);
    w.Frame();
    // The leap's sideways speed stays; its upward 12 is replaced by the ground jump's 11.
    EXPECT_NEAR(w.player->velocity.y, 11 - kGravityStep, 1e-4);
    EXPECT_LT(w.player->velocity.x, -6);
    EXPECT_LE(w.player->groundedRemember, 0);
}

TEST(PlayerWall, NoSlideWhileRisingFastOrWithoutAWallSlideSurface) {
    {
        // A plain ground-layer wall stops the player but offers no slide.
        PlayerWorld w;
        w.Block({-20, -1}, {20, 0});
        w.Block({2, 0}, {3, 20});
        w.Spawn({1.6f, 10});
        w.Device("Horizontal", 1);
        w.Frame(40);
        EXPECT_TRUE(w.controller->collision.right);
        EXPECT_FALSE(w.player->wallSliding);
        EXPECT_LT(w.player->velocity.y, -5);
    }
    {
        // Jumping up along a slide wall: no slide while rising faster than 1.
        BesideWall w(20, {1.69f, 0});
        w.Device("Horizontal", 1);
        w.Frame(3);
        w.Device("Jump", 1);
        w.Frame();
        ASSERT_GT(w.player->velocity.y, 1);
        EXPECT_FALSE(w.player->wallSliding);
        const int slide = w.FramesUntil([&] { return w.player->wallSliding; }, 60);
        ASSERT_GT(slide, 0);
        EXPECT_LE(w.player->velocity.y, 1 + 1e-4);
    }
}

TEST(PlayerWall, HangsAtALedgeJustBelowHeadHeight) {
    // The wall's top at 3: with the feet at 1.65 the ledge rays (1.4 above the feet) pass just over it.
    BesideWall w(3, {1.69f, 1.65f});
    w.Device("Horizontal", 1);
    w.Frame(3);
    ASSERT_TRUE(w.player->wallSliding);
    const float y = w.feet().y;
    w.Frame(60);
    EXPECT_TRUE(w.player->wallSliding);
    EXPECT_NEAR(w.feet().y, y, 1e-3) << "held at the ledge";
    EXPECT_FLOAT_EQ(w.player->velocity.y, 0);

    // A jump leaves the ledge.
    w.Device("Jump", 1);
    w.Frame();
    EXPECT_GT(w.player->velocity.y, 10);
    EXPECT_FALSE(w.player->wallSliding);
}

TEST(PlayerWall, TallWallIsSlidNotHung) {
    // Same place, a wall reaching well above the head: the forward ledge ray hits it.
    BesideWall w(6, {1.69f, 1.65f});
    w.Device("Horizontal", 1);
    w.Frame(3);
    ASSERT_TRUE(w.player->wallSliding);
    const float y = w.feet().y;
    w.Frame(10);
    EXPECT_LT(w.feet().y, y - 0.1f);
}

// Pickups and markers at a ledge's lip are no wall: the ledge rays pass through triggers.
struct LipTrigger {
    const char* name;
    const char* layer;
    engine::Vec2 center, size;
};

class LedgeWithATrigger : public ::testing::TestWithParam<LipTrigger> {};

TEST_P(LedgeWithATrigger, StillHangs) {
    const LipTrigger& k = GetParam();
    BesideWall w(3, {1.69f, 1.65f});
    engine::GameObject* marker = w.Block(k.center - k.size / 2, k.center + k.size / 2, k.layer);
    marker->GetComponent<engine::BoxCollider2D>()->isTrigger = true;
    w.Device("Horizontal", 1);
    w.Frame(3);
    ASSERT_TRUE(w.player->wallSliding);
    const float y = w.feet().y;
    w.Frame(30);
    EXPECT_NEAR(w.feet().y, y, 1e-3) << "held at the ledge";
}

INSTANTIATE_TEST_SUITE_P(
    Markers, LedgeWithATrigger,
    ::testing::Values(LipTrigger{"OrbAboveTheLip", "Pickup", {2.4f, 3.3f}, {0.6f, 0.6f}},
                      LipTrigger{"CheckpointAroundThePlayer", "Trigger", {2, 3}, {2, 4}},
                      LipTrigger{"HintOnTheWallTop", "WallSlide", {2.5f, 3.05f}, {1, 0.2f}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
