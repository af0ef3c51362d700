#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/level/DeleteEffect.h"
#include "game/level/EffectDestroyer.h"

namespace {

constexpr float kFrame = 1.0f / 100;

// Seconds of game time from an effect's first frame to its removal, measured in 1/100 s frames.
template <class Timer>
float Lifetime(const std::function<void(Timer&)>& configure, float timeScaleAfterStart = 1) {
    engine::World world;
    engine::GameObject* effect = world.CreateObject("Burst");
    configure(*effect->AddComponent<Timer>());
    engine::Ref<engine::GameObject> ref(effect);
    world.Step(kFrame);  // first frame: Start schedules the removal
    const double started = world.time().time;
    world.time().timeScale = timeScaleAfterStart;
    for (int i = 0; i < 1000 && ref; ++i) world.Step(kFrame);
    world.time().timeScale = 1;
    for (int i = 0; i < 1000 && ref; ++i) world.Step(kFrame);
    return ref ? -1.0f : static_cast<float>(world.time().time - started);
}

TEST(EffectLifetime, EffectDestroyerRemovesItsObjectAfterATenthOfASecond) {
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
    for (int i = 0; i < 30; ++i) world.Step(kFrame);
    EXPECT_FALSE(child);
}

}  // namespace
