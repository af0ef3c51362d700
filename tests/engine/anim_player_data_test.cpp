// The hero's state machine (assets/anim/player.json) driven the way the player's code drives it.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// Each test sets parameters, steps the world and reads the name of the current state. The hero has
// no body or input here: the values passed to Ground stand in for them.
class PlayerAnimation : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAnimationComponents();
        world.AddSystem<AnimatorSystem>(world);
        GameObject* hero = world.CreateObject("Player");
        sprite = hero->AddComponent<SpriteRenderer>();
        animator = hero->AddComponent<Animator>();
        animator->SetController(AnimationLibrary::Global().Get("player"));
        Ground(0);
    }
    // What the player sets on every fixed step.
    void Ground(float speed, bool grounded = true, float vertical = -0.8f, bool wall = false) {
        // Each call writes all four parameters, so an argument left out goes back to standing on
        // the ground, -0.8 vertical and no wall.
        animator->SetBool("Grounded", grounded);
        animator->SetFloat("Speed", speed);
        animator->SetFloat("VerticalSpeed", vertical);
        animator->SetBool("WallSliding", wall);
    }
    // One frame is a 60th of a second, so Step(30) covers half a second. The name comes back by
    // reference, so compare it before stepping again.
    const std::string& Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(1.0f / 60);
        return animator->currentStateName();
    }

    World world;
    SpriteRenderer* sprite = nullptr;
    Animator* animator = nullptr;
};

TEST_F(PlayerAnimation, RunsJumpsFallsAndLands) {
    EXPECT_EQ(Step(), "idle");
    Ground(6);
    EXPECT_EQ(Step(), "run");
    animator->SetTrigger("Jump");
    Ground(6, true, 14);  // the below flag is still set on the step of the jump
    EXPECT_EQ(Step(), "jump");
    Ground(6, false, 3);
    // Five frames in the air change nothing while VerticalSpeed is still above zero; the fall
    // starts when it turns negative.
    EXPECT_EQ(Step(5), "jump");
    Ground(6, false, -2);
    EXPECT_EQ(Step(), "fall");
    Ground(6, true);
    EXPECT_EQ(Step(), "run");
    Ground(0);
    EXPECT_EQ(Step(), "idle");
}

TEST_F(PlayerAnimation, WalksOffALedgeIntoTheFallAndSlidesDownWalls) {
    Ground(6);
    Step();
    Ground(6, false, -3);
    EXPECT_EQ(Step(), "fall");
    // Falling at -3 as before, but against a wall: the slide takes over from the fall.
    Ground(0, false, -3, true);
    EXPECT_EQ(Step(), "wallSlide");
    animator->SetTrigger("Jump");  // the wall leap
    Ground(8, false, 12, false);
    EXPECT_EQ(Step(), "jump");
    animator->SetTrigger("DoubleJump");
    EXPECT_EQ(Step(), "doubleJump");
    Ground(8, false, -1);
    // VerticalSpeed is already negative when these frames start; half a second is enough for the
    // flip to end and the fall to follow.
    EXPECT_EQ(Step(30), "fall") << "after its flip, falling";
}

TEST_F(PlayerAnimation, AttacksPlayOnceAndReturnToWhatTheBodyDoes) {
    Step();
    animator->SetTrigger("Attack");
    EXPECT_EQ(Step(), "attack");
    Ground(4);
    EXPECT_EQ(Step(), "attack") << "the swing is not cut short by running";
    EXPECT_EQ(Step(30), "run");
    animator->SetTrigger("LaunchAttack");
    Ground(4, false, -1);
    EXPECT_EQ(Step(), "launchAttack");
    EXPECT_EQ(Step(40), "fall");
}

TEST_F(PlayerAnimation, DrawsTheBowWhileHeldAndShootsOnRelease) {
    Step();
    animator->SetBool("PullBow", true);
    EXPECT_EQ(Step(), "bowDraw");
    // A whole second passes without leaving the draw, since PullBow is still true.
    EXPECT_EQ(Step(60), "bowDraw");
    animator->SetBool("PullBow", false);
    animator->SetTrigger("Shot");
    EXPECT_EQ(Step(), "bowShot");
    EXPECT_EQ(Step(30), "idle");
    animator->SetBool("PullBow", true);
    Step();
    animator->SetBool("PullBow", false);  // let go too early: no arrow, no shot
    EXPECT_EQ(Step(), "idle");
}

TEST_F(PlayerAnimation, DeathHoldsWhateverElseArrivesUntilARevival) {
    Step();
    animator->SetTrigger("Die");
    EXPECT_EQ(Step(), "death");
    animator->SetTrigger("Jump");
    animator->SetTrigger("Attack");
    animator->SetBool("PullBow", true);
    EXPECT_EQ(Step(60), "death");
    const AnimatorController& c = *animator->runtimeController();
    // A state holds the index of its clip. The lookup succeeds because the hero is already in
    // "death".
    const AnimationClip& death = c.clips[static_cast<size_t>(c.states[static_cast<size_t>(c.FindState("death"))].clip)];
    EXPECT_EQ(sprite->frame, death.sprite.frames.back()) << "the last frame of the death is held";
    // The inputs sent during the death were not used up and would still be waiting at the revival,
    // so they are cleared for it to end in idle.
    animator->ResetTrigger("Jump");
    animator->ResetTrigger("Attack");
    animator->SetBool("PullBow", false);
    animator->SetTrigger("Revive");
    EXPECT_EQ(Step(), "idle");
}

}  // namespace
