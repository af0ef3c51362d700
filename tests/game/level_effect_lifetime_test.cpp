/*
 * Measures in game time how long short-lived effect objects stay in a world. The first half puts
 * one timer component on a bare object and steps until a weak reference to the object turns empty.
 * The second half walks the shipped effect templates and compares each one's life with the length
 * of the animation clip it plays.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Assets.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameSetup.h"
#include "game/level/DeleteEffect.h"
#include "game/level/EffectDestroyer.h"

namespace {

constexpr float kFrame = 1.0f / 100;

// Seconds of game time from an effect's first frame to its removal, measured in 1/100 s frames.
template <class Timer>
float Lifetime(const std::function<void(Timer&)>& configure, float timeScaleAfterStart = 1) {
    // A fresh world for each measurement, so game time and scheduled removals cannot mix between
    // timers.
    engine::World world;
    engine::GameObject* effect = world.CreateObject("Burst");
    configure(*effect->AddComponent<Timer>());
    // Turns false once the object is destroyed, which lets the loops watch for the removal without
    // touching a dead pointer.
    engine::Ref<engine::GameObject> ref(effect);
    world.Step(kFrame);  // first frame: Start schedules the removal
    const double started = world.time().time;
    // Changed only after the first frame, so that Start has already scheduled the removal when the
    // pause begins.
    world.time().timeScale = timeScaleAfterStart;
    for (int i = 0; i < 1000 && ref; ++i) world.Step(kFrame);
    world.time().timeScale = 1;
    // Does nothing if the effect is already gone. After a pause it runs the remaining time: 1000
    // frames at scale 0 add nothing to `time`, so the result still comes out near 0.1.
    for (int i = 0; i < 1000 && ref; ++i) world.Step(kFrame);
    // An effect that is never removed gives -1, which is far outside the tolerance of each caller.
    return ref ? -1.0f : static_cast<float>(world.time().time - started);
}

TEST(EffectLifetime, EffectDestroyerRemovesItsObjectAfterATenthOfASecond) {
    // The removal can only be seen at the end of a frame, so the tolerance is one frame plus a
    // little for rounding.
    EXPECT_NEAR(Lifetime<game::EffectDestroyer>([](auto&) {}), 0.1f, kFrame + 1e-4f);
}

TEST(EffectLifetime, DeleteEffectRemovesItsObjectAfterAFifthOfASecond) {
    EXPECT_NEAR(Lifetime<game::DeleteEffect>([](auto&) {}), 0.2f, kFrame + 1e-4f);
}

TEST(EffectLifetime, TimersSetInTheSceneAreUsed) {
    EXPECT_NEAR(Lifetime<game::EffectDestroyer>([](auto& e) { e.timeToDestroy = 0.5f; }), 0.5f, kFrame + 1e-4f);
    EXPECT_NEAR(Lifetime<game::DeleteEffect>([](auto& e) { e.time = 0.35f; }), 0.35f, kFrame + 1e-4f);
}

TEST(EffectLifetime, ThePauseHoldsEffects) {
    // Ten seconds of frames at time scale 0 add no game time: the effect outlives them and then goes on time.
    EXPECT_NEAR(Lifetime<game::EffectDestroyer>([](auto&) {}, 0.0f), 0.1f, kFrame + 1e-4f);
}

TEST(EffectLifetime, ChildrenOfTheEffectGoWithIt) {
    engine::World world;
    engine::GameObject* effect = world.CreateObject("Dust");
    effect->AddComponent<game::DeleteEffect>();
    engine::Ref<engine::GameObject> child(world.CreateObject("Puff", effect));
    // Makes 0.3 s, enough for the 0.2 s timer on the parent; the child has no timer of its own.
    for (int i = 0; i < 30; ++i) world.Step(kFrame);
    EXPECT_FALSE(child);
}

}  // namespace

namespace {

// Every effect template the game ships plays its clip once and is gone when the clip has played.
TEST(EffectTemplates, PlayTheirClipAndRemoveThemselvesWhenItEnds) {
    game::RegisterBehaviours();
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(engine::Assets::Path("templates"))) {
        const std::string name = entry.path().stem().string();
        // The length test must come first: size() is unsigned, so a shorter name would wrap round
        // in the subtraction.
        if (name.size() < 6 || name.compare(name.size() - 6, 6, "Effect") != 0) continue;
        SCOPED_TRACE(name);
        engine::World world;
        world.AddSystem<engine::AnimatorSystem>(world);
        engine::GameObject* effect = world.Instantiate(engine::TemplateRef{name}, {1, 2, 0});
        ASSERT_NE(effect, nullptr);
        engine::Ref<engine::GameObject> ref(effect);
        auto* sprite = effect->GetComponent<engine::SpriteRenderer>();
        auto* animator = effect->GetComponent<engine::Animator>();
        ASSERT_NE(sprite, nullptr);
        ASSERT_NE(animator, nullptr);
        world.Step(kFrame);
        ASSERT_NE(animator->runtimeController(), nullptr);
        const auto& controller = *animator->runtimeController();
        const int state = controller.FindState(animator->currentStateName());
        // The index is negative when no state has that name, so this has to stop the test before
        // the casts below.
        ASSERT_GE(state, 0);
        const engine::AnimationClip& clip = controller.clips[static_cast<size_t>(controller.states[static_cast<size_t>(state)].clip)];
        EXPECT_EQ(sprite->sprite.name, clip.sprite.sheet) << "the animator shows the effect's own sheet";
        EXPECT_FALSE(clip.loop);
        // Starts at 1 for the step already made above. The limit of 200 frames of 1/100 s gives
        // the two seconds named in the message.
        int frames = 1;
        for (; ref && frames < 200; ++frames) world.Step(kFrame);
        EXPECT_FALSE(ref) << "still there after two seconds";
        EXPECT_NEAR(frames * kFrame, clip.length, 0.03f) << "removed when its clip has played";
        ++checked;
    }
    // Without a minimum, a folder with no matching templates would pass with nothing checked.
    EXPECT_GE(checked, 5);
}

}  // namespace
