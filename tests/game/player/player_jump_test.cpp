// Running, gravity and jumping of the real player template against real colliders, frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "PlayerWorld.h"
#include "engine/debug/FrameTrace.h"
#include "game/audio/AudioManager.h"

namespace {

using player_test::kFrame;
using player_test::PlayerWorld;

// Runs the player template in small worlds of blocks, frame by frame at 60 a second, and compares
// its speed and position with values worked out from the jump settings. Tests set a button or
// axis, run frames, then read the player's velocity, the controller's contacts and the two timers
// that let a jump come a little late or a little early. A jump sets the speed before that frame's
// gravity is taken off, so a take-off frame ends at 11 - 0.458 = 10.542. Later tests cover the
// animator, sounds, puffs, flicker, death and the frame trace.
constexpr float kGravityStep = 27.5f * kFrame;  // speed lost to gravity in one frame with the defaults

// Flat ground whose top is y = 0, from x = -20 to x = 20, and the player standing on it.
struct OnGround : PlayerWorld {
    explicit OnGround(engine::Vec2 feet = {0, 0}) {
        Block({-20, -1}, {20, 0});
        Spawn(feet);
        // A few frames let the player settle, so it counts as grounded before a test presses
        // anything.
        Frame(3);
    }
};

TEST(PlayerJump, DefaultsDeriveGravityAndJumpSpeeds) {
    OnGround w;
    const game::Player& p = *w.player;
    // Gravity and take-off speed belong together: 11 / 27.5 is a 0.4 s rise, and 11 * 11 / (2 *
    // 27.5) a height of 2.2.
    EXPECT_FLOAT_EQ(p.gravity, -27.5f);
    EXPECT_FLOAT_EQ(p.maxJumpVelocity, 11);
    EXPECT_FLOAT_EQ(p.maxDoubleJumpVelocity, 11);
    // The root is about 5.745, the speed to which an early release cuts a faster rise.
    EXPECT_NEAR(p.minJumpVelocity, std::sqrt(2 * 27.5f * 0.6f), 1e-4) << "a jump let go at once rises 0.6";
    EXPECT_FLOAT_EQ(p.startSpeed, 6);
    EXPECT_TRUE(w.grounded());
    EXPECT_NEAR(w.feet().y, 0, 1e-4) << "the template's position is the bottom of its box";
}

TEST(PlayerJump, TakesOffAt11RisesFor24FramesAndPeaksAbout2_1Up) {
    OnGround w;
    const float startY = w.feet().y;
    w.Device("Jump", 1);
    w.Frame();
    // Took off at 11 on this frame; the frame's own gravity step came after.
    EXPECT_NEAR(w.player->velocity.y, 11 - kGravityStep, 1e-4);
    EXPECT_FALSE(w.grounded());

    // Counting starts at 1 because the take-off frame already rose. Each frame loses 0.458, so 11
    // is used up after exactly 24 frames; the small threshold below absorbs rounding, and the
    // limit of 100 ends the loop if the speed does not fall.
    int rising = 1;
    float peak = w.feet().y;
    while (w.player->velocity.y > 1e-3f && rising < 100) {
        w.Frame();
        ++rising;
        peak = std::max(peak, w.feet().y);
    }
    // The move uses the speed left after gravity, so k runs from 1 to 24 in the sum below: (24 *
    // 11 - 300 * 0.4583) / 60 = 126.5 / 60. That is why the peak is a little under the 2.2 of the
    // smooth formula.
    EXPECT_EQ(rising, 24);
    // Sum of the 24 speeds 11 - k * 27.5 / 60 over 60: 2.108.
    EXPECT_NEAR(peak - startY, 2.108f, 0.005f);

    // Back down it lands.
    EXPECT_GT(w.FramesUntil([&] { return w.grounded(); }), 0);
    EXPECT_NEAR(w.feet().y, startY, 1e-3);
}

TEST(PlayerJump, EarlyReleaseCutsTheRiseOnlyWhenMinimumHeightIsLower) {
    // A release only lowers the speed. A minimum height of 2.2 gives a minimum speed of 11, above
    // the 10.083 left after two frames, so only gravity acts and the frame ends at 9.625. A height
    // of 0.5 cuts 10.083 to 5.244, and gravity leaves 4.786.
    struct Case {
        float minJumpHeight;
        float expectedAfterRelease;  // vertical speed at the end of the release frame
    } cases[] = {
        {2.2f, 11 - 3 * kGravityStep},                 // released after two frames: nothing is cut
        {0.5f, std::sqrt(27.5f) - kGravityStep},        // cut to sqrt(2 * 27.5 * 0.5) = 5.244
    };
    for (const Case& c : cases) {
        PlayerWorld w;
        w.Block({-20, -1}, {20, 0});
        // The height is changed in the spawn callback so that the player derives its minimum jump
        // speed from it.
        w.Spawn({0, 0}, [&](game::Player& p) { p.minJumpHeight = c.minJumpHeight; });
        w.Frame(2);
        w.Device("Jump", 1);
        w.Frame(2);
        w.Device("Jump", 0);
        w.Frame();
        EXPECT_NEAR(w.player->velocity.y, c.expectedAfterRelease, 1e-3) << "minJumpHeight " << c.minJumpHeight;
        EXPECT_LE(game::PlayerInput::jumpPressedRemember, 0) << "a release clears the jump memory";
    }
}

TEST(PlayerJump, PressAndReleaseInOneFrameJumpsThenCutsToTheMinimum) {
    PlayerWorld w;
    w.Block({-20, -1}, {20, 0});
    w.Spawn({0, 0}, [](game::Player& p) { p.minJumpHeight = 0.5f; });
    w.Screen("Jump", 1);
    w.Frame(3);
    // The device presses while the on-screen button is let go: both edges come in one frame.
    w.Screen("Jump", 0);
    w.Device("Jump", 1);
    w.Frame();
    EXPECT_FALSE(w.grounded());
    // The release is applied after the press: the frame ends at 5.244 - 0.458 = 4.786 instead of
    // 10.542.
    EXPECT_NEAR(w.player->velocity.y, std::sqrt(27.5f) - kGravityStep, 1e-3);
    EXPECT_LE(game::PlayerInput::jumpPressedRemember, 0);
}

// How high a jump rises by how long its button is held: a tap rises about a third of a full jump.
TEST(PlayerJump, HoldingJumpLongerJumpsHigher) {
    // A tap rises 10.542 / 60 = 0.176 on its first frame, then is cut to 5.745 and rises about
    // 0.553 more; 0.729 / 2.108 is 0.35, inside the first range. Thirty frames outlast the 24
    // frame rise, so the release has nothing left to cut.
    struct Case {
        int heldFrames;
        float lowest, highest;  // rise, as a share of the full jump's 2.108
    } cases[] = {{1, 0.32f, 0.37f}, {3, 0.47f, 0.53f}, {6, 0.68f, 0.74f}, {30, 1, 1}};
    // Carried from case to case, so the cases must stay in order of rising hold time.
    float previous = 0;
    for (const Case& c : cases) {
        OnGround w;
        const float startY = w.feet().y;
        float peak = 0;
        for (int i = 0; i < 90; ++i) {
            w.Device("Jump", i < c.heldFrames ? 1.0f : 0.0f);
            w.Frame();
            peak = std::max(peak, w.feet().y - startY);
        }
        EXPECT_GE(peak / 2.108f, c.lowest - 1e-3f) << c.heldFrames << " frames held";
        EXPECT_LE(peak / 2.108f, c.highest + 1e-3f) << c.heldFrames << " frames held";
        EXPECT_GT(peak, previous) << "longer is higher";
        previous = peak;
    }
}

TEST(PlayerJump, JumpsUpThroughAOneWayPlatformAndLandsOnIt) {
    OnGround w;
    w.Block({-3, 1.25f}, {3, 1.5f}, "OneWay");  // a strip as levels make them, its top 1.5 up
    w.Device("Jump", 1);
    w.Frame(20);  // held: a full jump
    // After 20 frames the speed is 11 - 20 * 0.458 = 1.83, already below the minimum jump speed of
    // 5.745, so letting go does not shorten the jump. The feet are then about 2.06 up, above the
    // platform.
    w.Device("Jump", 0);
    bool bumped = false;
    const int landed = w.FramesUntil([&] {
        bumped = bumped || w.controller->collision.above;
        return w.grounded();
    });
    ASSERT_GT(landed, 0);
    EXPECT_FALSE(bumped) << "the platform lets the player through from below";
    EXPECT_NEAR(w.feet().y, 1.5f, 1e-3) << "and holds it from above";
}

TEST(PlayerJump, LongFallNeverExceedsTerminalSpeed) {
    PlayerWorld w;
    // The ground is out of reach: 180 frames at 10 units a second cover at most 30 units, so no
    // landing disturbs the speed.
    w.Block({-5, -200}, {5, -199});
    w.Spawn({0, 0});
    float lowest = 0;
    float previousY = w.feet().y;
    // Measured from positions, so the limit is shown for the real movement and not just for the
    // velocity field. One frame at 10 moves 10 / 60, about 0.167.
    float fastestDrop = 0;
    for (int i = 0; i < 180; ++i) {
        w.Frame();
        lowest = std::min(lowest, w.player->velocity.y);
        fastestDrop = std::max(fastestDrop, previousY - w.feet().y);
        previousY = w.feet().y;
    }
    EXPECT_FLOAT_EQ(lowest, -10);
    EXPECT_FLOAT_EQ(w.player->velocity.y, -10);
    EXPECT_NEAR(fastestDrop, 10 * kFrame, 1e-4);
}

TEST(PlayerJump, CeilingBumpTurnsTheRiseIntoASmallUpwardSpeedThenTheFall) {
    OnGround w;
    w.Block({-20, 2}, {20, 3});  // 0.7 above the head
    w.Device("Jump", 1);
    const int bump = w.FramesUntil([&] { return w.controller->collision.above; }, 60);
    ASSERT_GT(bump, 0);
    EXPECT_FLOAT_EQ(w.player->velocity.y, 0.5f);
    // The player's box is 1.3 high, which puts the head at the feet plus 1.3.
    EXPECT_NEAR(w.feet().y + 1.3f, 2, 1e-3) << "the head rests against the ceiling";
    // One frame of gravity leaves 0.04 upward: the next move bumps again, and that second bump stops the rise.
    w.Frame();
    EXPECT_TRUE(w.controller->collision.above);
    EXPECT_FLOAT_EQ(w.player->velocity.y, 0);
    w.Frame();
    EXPECT_FALSE(w.controller->collision.above);
    EXPECT_LT(w.player->velocity.y, 0);
    // The player comes back down instead of clinging to the ceiling.
    const int down = w.FramesUntil([&] { return w.grounded(); }, 120);
    EXPECT_GT(down, 0);
    // Falling 0.7 from rest takes about 14 frames, so 40 leaves ample room yet still catches a
    // player that hangs under the ceiling.
    EXPECT_LT(down, 40);
}

// Walking off the right edge of a ledge, then pressing jump some frames after the first airborne frame.
struct OffTheEdge : PlayerWorld {
    explicit OffTheEdge(bool doubleJump) {
        Block({-20, -1}, {0, 0});
        // Lies 49 below the ledge, far enough that the player is still in the air for the presses
        // that follow.
        Block({-20, -50}, {40, -49});  // far below
        Spawn({-2, 0});
        player->_doubleJump = doubleJump;
        Frame(2);
        Device("Horizontal", 1);
        // Keeps the run input on until the first frame without ground. The tests require a
        // positive count, which shows that the player really walked off.
        airborne = FramesUntil([&] { return !grounded(); }, 120);
    }
    int airborne = -1;
};

TEST(PlayerJump, GraceTimeAfterWalkingOffAnEdge) {
    // The ground memory lasts 0.5 s, or 30 frames, so presses at 18 and 29 frames still count as
    // ground jumps and one at 33 does not. With the double jump owned, a press inside the grace
    // time spends both jumps together.
    struct Case {
        const char* what;
        bool doubleJump;
        int framesAfterLeaving;
        bool boosted;            // the press gives a jump speed
        bool doubleJumpSpent;
    } cases[] = {
        {"0.3 s after: a ground jump", false, 18, true, false},
        {"0.48 s after: still a ground jump", false, 29, true, false},
        {"0.55 s after: too late", false, 33, false, false},
        {"0.3 s after with the double jump: ground jump and double jump at once", true, 18, true, true},
        {"0.55 s after with the double jump: the double jump", true, 33, true, true},
    };
    for (const Case& c : cases) {
        OffTheEdge w(c.doubleJump);
        ASSERT_GT(w.airborne, 0) << c.what;
        // One frame fewer, because the press below is handled in a frame of its own.
        w.Frame(c.framesAfterLeaving - 1);
        const float before = w.player->velocity.y;
        w.Device("Jump", 1);
        w.Frame();
        // Each jump sets the speed to 11 instead of adding to it, so a ground jump and a double
        // jump in one press still end at 10.542. Without a jump the fall goes on, held at -10.
        if (c.boosted) EXPECT_NEAR(w.player->velocity.y, 11 - kGravityStep, 1e-4) << c.what;
        else EXPECT_NEAR(w.player->velocity.y, std::max(-10.0f, before - kGravityStep), 1e-4) << c.what;
        EXPECT_EQ(w.player->isDoubleJumping, c.doubleJumpSpent) << c.what;
        // Either the jump has used up the ground memory or it has run out, so no later press can
        // draw on it.
        EXPECT_LE(w.player->groundedRemember, 0) << c.what;
    }
}

TEST(PlayerJump, DoubleJumpSpentWithAGraceTimeJumpLeavesNoSecondBoost) {
    OffTheEdge w(true);
    // Seventeen frames and the press frame make 18, the 0.3 s case above in which one press spends
    // both jumps.
    w.Frame(17);
    w.Device("Jump", 1);
    w.Frame();
    ASSERT_TRUE(w.player->isDoubleJumping);
    // The button must come up first, or the second press would have no new edge and the test would
    // prove nothing.
    w.Device("Jump", 0);
    w.Frame(10);
    const float before = w.player->velocity.y;
    w.Device("Jump", 1);
    w.Frame();
    EXPECT_NEAR(w.player->velocity.y, before - kGravityStep, 1e-4) << "no jump is left";
}

TEST(PlayerJump, DoubleJumpInTheAirOnceAndNeverInTheGroundJumpsOwnCall) {
    OnGround w;
    w.player->_doubleJump = true;
    w.Device("Jump", 1);
    w.Frame();
    EXPECT_FALSE(w.player->isDoubleJumping) << "a jump from the ground is only a ground jump";
    w.Device("Jump", 0);
    // The release cuts the rise to 5.745 and twelve frames of gravity leave about 0.245, so the
    // full jump speed seen after the next press can come only from the double jump.
    w.Frame(12);
    w.Device("Jump", 1);
    w.Frame();
    EXPECT_TRUE(w.player->isDoubleJumping);
    EXPECT_NEAR(w.player->velocity.y, 11 - kGravityStep, 1e-4);
    // Landing does not give the double jump back; only a ground jump does.
    w.Device("Jump", 0);
    ASSERT_GT(w.FramesUntil([&] { return w.grounded(); }), 0);
    // The flag still says the double jump is spent although the player stands on the ground.
    EXPECT_TRUE(w.player->isDoubleJumping);
}

// Falling from 3 units onto the ground with jump pressed some frames before touching down.
TEST(PlayerJump, JumpPressedJustBeforeLandingIsRemembered) {
    // The landing frame is measured by a first run without input, so the press can be placed
    // relative to it without repeating the fall's arithmetic.
    int landing = 0;
    {
        PlayerWorld probe;
        probe.Block({-20, -1}, {20, 0});
        probe.Spawn({0, 3});
        landing = probe.FramesUntil([&] { return probe.grounded(); });
        // Also keeps the frame count below positive: for the press 15 frames early it is at least
        // 21 - 15 - 1 = 5.
        ASSERT_GT(landing, 20);
    }
    struct Case {
        // The jump memory lasts 0.2 s, or 12 frames: a press 9 frames before landing is still
        // remembered, one 15 frames before has run out.
        int framesEarly;
        bool jumps;
    } cases[] = {{9, true} /* 0.15 s */, {15, false} /* 0.25 s */};
    for (const Case& c : cases) {
        PlayerWorld w;
        w.Block({-20, -1}, {20, 0});
        w.Spawn({0, 3});
        w.Frame(landing - c.framesEarly - 1);
        w.Device("Jump", 1);  // held from here on
        // Together with the frames above this makes exactly the measured landing count, so the
        // player has just touched down and the remembered jump can fire only on the next frame.
        w.Frame(c.framesEarly + 1);
        ASSERT_TRUE(w.grounded()) << c.framesEarly << " frames early: landed";
        w.Frame();
        EXPECT_EQ(w.player->velocity.y > 5, c.jumps) << c.framesEarly << " frames early";
        EXPECT_EQ(!w.grounded(), c.jumps) << c.framesEarly << " frames early";
    }
}

TEST(PlayerJump, RunsAtSixWithSmoothedStartAndStop) {
    OnGround w;
    w.Device("Horizontal", 1);
    w.Frame();
    EXPECT_GT(w.player->velocity.x, 0);
    EXPECT_LT(w.player->velocity.x, 3) << "speed builds up over the smoothing time";
    w.Frame(29);
    EXPECT_NEAR(w.player->velocity.x, 6, 0.01);
    const float x = w.feet().x;
    w.Frame(60);
    // Sixty frames are one second, so the distance covered equals the speed of 6.
    EXPECT_NEAR(w.feet().x - x, 6, 0.02);
    w.Device("Horizontal", 0);
    w.Frame(30);
    EXPECT_NEAR(w.player->velocity.x, 0, 0.01);
    EXPECT_TRUE(w.grounded());
}

TEST(PlayerJump, TurningAroundFlipsOnTheFrameTheSpeedChangesSign) {
    OnGround w;
    w.Device("Horizontal", 1);
    w.Frame(20);
    EXPECT_TRUE(w.player->m_FacingRight);
    EXPECT_FLOAT_EQ(w.object->transform.localScale.x, 1);
    w.Device("Horizontal", -1);
    // Smoothing carries the player on to the right for a while after the input turns. Facing
    // follows the speed, not the input, so it changes only when the speed drops below zero.
    const int turned = w.FramesUntil([&] { return w.player->velocity.x < 0; }, 60);
    ASSERT_GT(turned, 0);
    EXPECT_FALSE(w.player->m_FacingRight);
    EXPECT_FLOAT_EQ(w.object->transform.localScale.x, -1);
}

TEST(PlayerJump, AnimatorParametersFollowTheFixedSteps) {
    OnGround w;
    engine::Animator* animator = w.player->animator.get();
    ASSERT_NE(animator, nullptr) << "the template carries an Animator";
    w.Device("Horizontal", 1);
    w.Frame(30);
    EXPECT_TRUE(animator->GetBool("Grounded"));
    EXPECT_NEAR(animator->GetFloat("Speed"), 6, 0.05);
    EXPECT_FALSE(animator->GetBool("WallSliding"));
    w.Device("Jump", 1);
    w.Frame();
    EXPECT_TRUE(animator->IsInState("jump")) << "the \"Jump\" trigger took the state machine to its jump";
    // The trigger shows at once, but the other parameters are written in the fixed steps, so
    // frames must pass before they match. Three frames after take-off the speed is 9.625, hence
    // the limit of 9.
    w.Frame(2);
    EXPECT_FALSE(animator->GetBool("Grounded"));
    EXPECT_GT(animator->GetFloat("VerticalSpeed"), 9);
}

TEST(PlayerJump, JumpSoundAndLandingPuffState) {
    PlayerWorld w;
    // The bank supplies the AudioManager instance whose jump sound is read below.
    ASSERT_NE(w.world.Instantiate({"SoundBank"}, {}, {}), nullptr);
    w.Block({-20, -1}, {20, 0});
    w.Spawn({0, 1});
    EXPECT_EQ(w.player->landBuffer, 0);
    ASSERT_GT(w.FramesUntil([&] { return w.grounded(); }), 0);
    // landBuffer is 0 until the landing and goes to 1 with the puff, which stops further puffs
    // while standing; the next jump sets it back to 0.
    EXPECT_EQ(w.player->landBuffer, 1) << "the landing puff was made once";
    EXPECT_FLOAT_EQ(w.player->groundedRemember, 0.5f);
    engine::AudioSourceComponent* jump = game::AudioManager::instance->jumpSound.get();
    ASSERT_NE(jump, nullptr);
    // Stopped first, so that a playing sound can come only from this jump.
    jump->Stop();
    w.Device("Jump", 1);
    w.Frame();
    EXPECT_TRUE(jump->IsPlaying());
    EXPECT_FLOAT_EQ(jump->source().Pitch(), 1);
    EXPECT_EQ(w.player->landBuffer, 0);
}

// Effects the player makes, counted as they are created (they remove themselves after their clip).
struct EffectCounter {
    explicit EffectCounter(PlayerWorld& w) : world(w) {}
    // Counts objects of this name that no earlier call has seen. Ids are remembered, so a puff
    // that lives for many frames counts once, and only ids with a matching name are stored. An
    // effect must be alive at the time of a call to be counted, so the dust loop below asks every
    // frame.
    int New(const char* name) {
        int fresh = 0;
        for (engine::GameObject* o : world.world.AllObjects())
            if (o->name == name && seen.insert(o->id()).second) ++fresh;
        return fresh;
    }
    PlayerWorld& world;
    std::set<int> seen;
};

TEST(PlayerJump, LandingPuffOncePerLandingAndDustOnlyWhileChangingSpeed) {
    PlayerWorld w;
    w.Block({-20, -1}, {20, 0});
    w.Spawn({0, 1});
    EffectCounter effects(w);
    ASSERT_GT(w.FramesUntil([&] { return w.grounded(); }), 0);
    EXPECT_EQ(effects.New("JumpEffect"), 1) << "the landing puff";
    w.Frame(20);
    EXPECT_EQ(effects.New("JumpEffect"), 0) << "standing makes no more";

    // Speeding up to 6 takes about 0.3 s: a puff every 0.1 s meanwhile, none at full speed.
    w.Device("Horizontal", 1);
    int whileSpeedingUp = 0;
    for (int i = 0; i < 30; ++i) {
        w.Frame();
        whileSpeedingUp += effects.New("JumpEffect");
    }
    // About 0.3 s of speeding up at one puff every 0.1 s gives three; one more or fewer is allowed
    // for where the timer stands at the start.
    EXPECT_GE(whileSpeedingUp, 2);
    EXPECT_LE(whileSpeedingUp, 4);
    w.Frame(30);
    EXPECT_EQ(effects.New("JumpEffect"), 0) << "no dust at the full run speed";
}

TEST(PlayerJump, FlickerSwapsWhiteAndBlackEveryHalfSecondWhileOn) {
    OnGround w;
    engine::SpriteRenderer* sprite = w.player->sr.get();
    ASSERT_NE(sprite, nullptr);
    ASSERT_EQ(sprite->color, engine::Color::White());
    // Longer than the half second countdown, which therefore has run out by the time the flicker
    // is switched on.
    w.Frame(40);
    EXPECT_EQ(sprite->color, engine::Color::White()) << "no flicker until it is switched on";

    w.player->canFlick = true;
    w.Frame();
    EXPECT_EQ(sprite->color, engine::Color::Black()) << "the countdown ran on: the first swap comes at once";
    std::vector<int> swaps;
    engine::Color last = sprite->color;
    // Swaps are due near frames 30, 60 and 90; 95 leaves room for the last and stops well before a
    // fourth at 120.
    for (int f = 1; f <= 95; ++f) {
        w.Frame();
        if (!(sprite->color == last)) swaps.push_back(f);
        last = sprite->color;
    }
    ASSERT_EQ(swaps.size(), 3u);
    for (size_t i = 0; i < swaps.size(); ++i) EXPECT_NEAR(swaps[i], 30 * (i + 1), 1) << i;

    // Only white and black swap; another tint is left as it is.
    sprite->color = engine::Color::Red();
    // Forty frames span a due swap, so a red that is still there was skipped and not merely
    // waiting.
    w.Frame(40);
    EXPECT_EQ(sprite->color, engine::Color::Red());
}

TEST(PlayerJump, DeadPlayerDoesNotMove) {
    PlayerWorld w;
    w.Block({-20, -1}, {20, 0});
    w.Spawn({0, 2});
    w.Frame(5);
    // Set by hand in mid-fall, when the downward speed is not zero. Death freezes the movement
    // without clearing that speed, and neither gravity nor the held direction changes anything
    // afterwards.
    w.player->isDead = true;
    const engine::Vec2 at = w.feet();
    const float vy = w.player->velocity.y;
    w.Device("Horizontal", 1);
    w.Frame(30);
    EXPECT_EQ(w.feet(), at);
    EXPECT_FLOAT_EQ(w.player->velocity.y, vy);
}

TEST(PlayerJump, TraceCarriesVelocityWallSlideHealthAndDeath) {
    OnGround w;
    w.Device("Horizontal", 1);
    w.Frame(10);
    // The trace line is JSON gathered from the object and its components; the key names checked
    // here are what readers of a trace depend on.
    const nlohmann::json line = engine::FrameTrace::Describe(*w.object);
    EXPECT_EQ(line["tag"], "Player");
    EXPECT_NEAR(line["vx"].get<float>(), w.player->velocity.x, 1e-6);
    EXPECT_NEAR(line["vy"].get<float>(), w.player->velocity.y, 1e-6);
    EXPECT_EQ(line["wallSliding"], false);
    EXPECT_EQ(line["health"], 3);
    EXPECT_EQ(line["isDead"], false);
    EXPECT_EQ(line["below"], true) << "the controller adds its contacts";
}

}  // namespace
