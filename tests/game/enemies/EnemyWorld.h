#pragma once
// A small level built in code for the enemy tests: level geometry on "Ground", trigger zones with tags, the sound
// bank, and enemies from their real templates (assets/templates), all run through the engine loop at 1/60 s a
// frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSourceComponent.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameSetup.h"
#include "game/level/CameraShake.h"
#include "game/player/Player.h"

namespace enemy_test {

constexpr float kFrame = 1.0f / 60;

class EnemyWorld : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Layers::Load(engine::Assets::Path("layers.json"));
        game::RegisterBehaviours();
        engine::Random::Seed(7);
        game::CameraShake::ShakeElapsedTime = 0;
        world.reset();  // the old world goes first, so that the new one is the current one
        world = std::make_unique<engine::World>();
        game::InstallSystems(*world, true);
        engine::Log::ClearCapture();
    }
    void TearDown() override {
        world.reset();
        game::CameraShake::ShakeElapsedTime = 0;
    }

    // --- level --------------------------------------------------------------------------------------------
    engine::GameObject* Block(engine::Vec2 min, engine::Vec2 max, const char* layer = "Ground") {
        engine::GameObject* o = world->CreateObject(std::string(layer) + " block");
        o->layer = engine::Layers::NameToLayer(layer);
        o->tag = "Foreground";
        o->transform.localPosition = {(min.x + max.x) / 2, (min.y + max.y) / 2, 0};
        o->AddComponent<engine::BoxCollider2D>()->size = max - min;
        return o;
    }
    // Flat ground with its top at `top`, one unit thick.
    engine::GameObject* Ground(float x0, float x1, float top = 0) { return Block({x0, top - 1}, {x1, top}); }
    // Solid ground below an outline given in world points.
    engine::GameObject* Polygon(std::vector<engine::Vec2> points) {
        engine::GameObject* o = world->CreateObject("slope");
        o->layer = engine::Layers::NameToLayer("Ground");
        o->tag = "Foreground";
        o->AddComponent<engine::PolygonCollider2D>()->points = std::move(points);
        return o;
    }
    // A trigger zone with a tag, as levels make "Damager" and "DeadZone" zones (or a stand-in for the sword).
    engine::GameObject* Zone(const char* tag, engine::Vec2 min, engine::Vec2 max) {
        engine::GameObject* o = world->CreateObject(std::string(tag) + " zone");
        o->layer = engine::Layers::NameToLayer("Ignore Raycast");
        o->tag = tag;
        o->transform.localPosition = {(min.x + max.x) / 2, (min.y + max.y) / 2, 0};
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->size = max - min;
        box->isTrigger = true;
        return o;
    }

    // --- actors -------------------------------------------------------------------------------------------
    // The player as the walkers see it: an object carrying the player behaviour, switched off so that it
    // stays exactly where the test puts it.
    engine::GameObject* StillPlayer(engine::Vec2 at) {
        engine::GameObject* o = world->CreateObject("Player");
        o->tag = "Player";
        o->layer = engine::Layers::NameToLayer("Player");
        o->transform.localPosition = {at.x, at.y, 0};
        o->AddComponent<game::Player>()->SetEnabled(false);
        return o;
    }
    // An object from its template, its position (the middle of the feet for characters) at `at`.
    engine::GameObject* Spawn(const std::string& templ, engine::Vec2 at) {
        engine::GameObject* o = world->Instantiate({templ}, {at.x, at.y, 0});
        EXPECT_NE(o, nullptr) << templ;
        return o;
    }
    // The sound bank, with the walkers' step sound looping so that a test sees each play however slowly it
    // runs (Played stops it again).
    void SoundBank() {
        ASSERT_NE(world->Instantiate({"SoundBank"}, {}), nullptr);
        ASSERT_TRUE(game::AudioManager::instance);
        for (auto* source : world->FindObjectsOfType<engine::AudioSourceComponent>()) source->loop = true;
        Frame();  // the sources take their settings
    }
    // Whether the bank's source has been started since the last look; stops it.
    using Source = engine::Ref<engine::AudioSourceComponent> game::AudioManager::*;
    bool Played(Source source, float* pitch = nullptr) {
        engine::AudioSourceComponent* s = (game::AudioManager::instance.get()->*source).get();
        if (!s || !s->IsPlaying()) return false;
        if (pitch) *pitch = s->source().Pitch();
        s->Stop();
        return true;
    }

    // --- time ---------------------------------------------------------------------------------------------
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) world->Step(kFrame);
    }
    // Frames until the condition holds (checked after each frame); -1 when it never did within the limit.
    int FramesUntil(const std::function<bool()>& condition, int limit = 600) {
        for (int i = 1; i <= limit; ++i) {
            Frame();
            if (condition()) return i;
        }
        return -1;
    }

    static engine::Vec2 At(const engine::GameObject* o) { return o->transform.position().xy(); }
    static bool FacesRight(const engine::GameObject* o) { return o->transform.right().x > 0; }
    // Whether the object still lives (objects go at the end of the frame their destruction was asked in).
    static bool Alive(const engine::Ref<engine::GameObject>& o) { return o && !o->DestroyPending(); }
    size_t Count(const std::string& name) const {
        size_t n = 0;
        for (engine::GameObject* o : world->AllObjects()) n += o->name == name && !o->DestroyPending();
        return n;
    }
    engine::GameObject* FindNamed(const std::string& name) const {
        for (engine::GameObject* o : world->AllObjects())
            if (o->name == name && !o->DestroyPending()) return o;
        return nullptr;
    }

    std::unique_ptr<engine::World> world;
};

}  // namespace enemy_test
