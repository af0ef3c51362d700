#pragma once
// A level to test the level flow in: the build list of tests/fixtures/flow (main menu, level select, two levels),
// with level 1 loaded (scene index 2) holding a level manager (target times 30, 45, 60 s) and a gem wallet.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Assets.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"
#include "game/core/GameSetup.h"
#include "game/flow/GameManager.h"
#include "game/flow/GemManager.h"
#include "game/player/PlayerInput.h"
#include "../../support/SourceDir.h"

namespace flow_testing {

inline constexpr float kFrame = 1.0f / 60.0f;

class LevelFixture : public ::testing::Test {
protected:
    void SetUp() override {
        game::RegisterBehaviours();
        engine::Layers::Load(testing_support::SourceDir() + "/assets/layers.json");
        engine::Services::Reset();
        engine::Log::ClearCapture();
        game::PlayerInput::AnyKeyDown = false;
        previousRoot_ = engine::Assets::Root();
        engine::Assets::SetRoot(std::string(PLATFORMER_FIXTURES) + "/flow");
        world.scenes().LoadBuildList(engine::Assets::Path("scenes.json"));
        LoadLevel("level1");
    }
    void TearDown() override {
        game::PlayerInput::AnyKeyDown = false;
        world.UnloadSceneObjects();
        engine::Assets::SetRoot(previousRoot_);
        engine::Services::Reset();
    }

    // Loads a scene now, as a scene change at the end of a frame would.
    void LoadLevel(const std::string& name) { world.scenes().LoadNow(world.scenes().Resolve(name)); }

    game::GameManager& manager() { return *game::GameManager::current; }
    engine::KeyValueStore& store() { return engine::Services::Store(); }

    // A new object with one behaviour, woken like a scene's (Awake now, Start in the next frame).
    template <class T>
    T* Make(const std::string& name, engine::Vec3 position = {}) {
        engine::GameObject* o = world.CreateObject(name);
        o->transform.SetPosition(position);
        return o->AddComponent<T>();
    }
    // A stand-in for whatever touches or strikes an object: a tag and a layer.
    engine::GameObject& Toucher(const std::string& tag, const std::string& layer = "Default") {
        engine::GameObject* o = world.CreateObject(tag + " toucher");
        o->tag = tag;
        o->layer = engine::Layers::NameToLayer(layer);
        return *o;
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }

    engine::World world;

private:
    std::string previousRoot_;
};

}  // namespace flow_testing
