#pragma once
// The shipped menu scenes (title screen, level select, gem shop, fortune wheel) run headless from the real
// assets. Tests set the store first, then load a scene by its build-list name.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/services/BuildSettings.h"
#include "engine/services/Services.h"
#include "engine/ui/UIText.h"
#include "game/core/GameSetup.h"
#include "game/flow/GemManager.h"
#include "../../support/SourceDir.h"
#include "../support/ShippedGame.h"

namespace menu_testing {

inline constexpr float kFrame = 1.0f / 60.0f;

class MenuScene : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = testing_support::BeginShippedGameTest();
        game::InstallSystems(world, true);
        world.scenes().LoadBuildList(engine::Assets::Path("scenes.json"));
        // The shipped build settings: the advert units the screens ask for.
        engine::Services::SetSettings(engine::BuildSettings::Load(engine::Assets::Path(engine::BuildSettings::kFileName)));
    }
    void TearDown() override {
        world.UnloadSceneObjects();
        engine::Assets::SetRoot(previousRoot_);
        engine::Services::Reset();
    }

    // Loads a scene of the build list now and runs its first frame.
    void Load(const std::string& scene) {
        world.scenes().LoadNow(world.scenes().Resolve(scene));
        Frames();
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    engine::KeyValueStore& store() { return engine::Services::Store(); }

    // An object by name, active or not.
    engine::GameObject* Named(const std::string& name) const {
        for (engine::GameObject* o : world.AllObjects())
            if (o->name == name && !o->DestroyPending()) return o;
        return nullptr;
    }
    template <class T>
    T& Get(const std::string& objectName) {
        engine::GameObject* o = Named(objectName);
        T* c = o ? o->GetComponent<T>() : nullptr;
        if (!c) throw std::runtime_error("no such component on " + objectName);
        return *c;
    }
    template <class T>
    T& Find() {
        T* c = world.FindObjectOfType<T>();
        if (!c) throw std::runtime_error("no such component in the scene");
        return *c;
    }

    engine::World world;

private:
    std::string previousRoot_;
};

}  // namespace menu_testing
