#pragma once
// A level of the build list, loaded as the executable loads it, on a fresh store (no ability owned yet).
#include <string>
#include <vector>

#include "engine/core/Scenes.h"
#include "engine/services/Services.h"
#include "tests/game/enemies/EnemyWorld.h"

namespace enemy_test {

class ShippedLevel : public EnemyWorld {
protected:
    void Load(const std::string& scene) {
        engine::Services::Reset();
        world->scenes().LoadBuildList(engine::Assets::Path("scenes.json"));
        engine::Log::SetEcho(false);
        world->scenes().LoadNow(world->scenes().Resolve(scene));
        engine::Log::SetEcho(true);
        Frame();
    }
    void TearDown() override {
        world->UnloadSceneObjects();
        engine::Services::Reset();
        EnemyWorld::TearDown();
    }
    std::vector<engine::GameObject*> Tagged(const char* tag) const { return world->FindGameObjectsWithTag(tag); }
    // Whether the scene comes after every numbered level of the build list.
    void ExpectAfterTheNumberedLevels(const std::string& scene) const {
        const auto& list = world->scenes().buildList();
        const int index = world->scenes().Resolve(scene).index;
        EXPECT_GT(index, 2);
        for (int i = 2; i < static_cast<int>(list.size()); ++i) {
            if (list[i].name.rfind("level", 0) == 0) {
                EXPECT_LT(i, index) << list[i].name;
            }
        }
    }
};

}  // namespace enemy_test
