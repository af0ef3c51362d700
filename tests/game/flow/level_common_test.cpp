// The objects every level shares come from one template; the wallet and the sound bank outlive the level.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameSetup.h"
#include "game/flow/CheckpointController.h"
#include "game/flow/GameManager.h"
#include "game/flow/GemManager.h"
#include "game/flow/SceneFader.h"
#include "game/services/AdmobManager.h"
#include "engine/render/FollowCamera.h"
#include "engine/ui/UIImage.h"
#include "../../support/SourceDir.h"
#include "../support/ShippedGame.h"

namespace {

// A scene file with a single LevelCommon object is written for each test, so whatever a test finds
// after Load() came out of that one template. The process id in the file name keeps test programs
// running at the same time from overwriting each other's scene.
class LevelCommon : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot = testing_support::BeginShippedGameTest();
        scene = std::filesystem::temp_directory_path() / ("level_common_" + std::to_string(::getpid()) + ".json");
        std::ofstream(scene) << R"({"objects": [{"id": 1, "template": "LevelCommon"}]})";
    }
    void TearDown() override {
        // The world is a member and outlives TearDown, so its objects are unloaded by hand while
        // the asset root they were loaded under is still set.
        world.UnloadSceneObjects();
        engine::Assets::SetRoot(previousRoot);
        std::filesystem::remove(scene);
    }
    // A test may call this twice to reload the level. The audio system belongs to the world rather
    // than to the scene, so it is added only the first time. The scene poses as build index 2,
    // "level1", whatever its file is called.
    void Load() {
        if (!world.GetSystem<engine::AudioSystem>()) world.AddSystem<engine::AudioSystem>(true);
        world.scenes().LoadNow({2, "level1", scene.string()});
    }

    engine::World world;
    std::string previousRoot;
    std::filesystem::path scene;
};

TEST_F(LevelCommon, ALevelGetsItsManagerFaderAdvertsWalletAndSoundBank) {
    Load();
    world.Step(1.0f / 60);
    ASSERT_TRUE(game::GameManager::current);
    auto* fader = world.FindObjectOfType<game::SceneFader>();
    ASSERT_NE(fader, nullptr);
    ASSERT_TRUE(fader->img) << "the fader draws a full-screen image on its own canvas";
    // One frame has already run, so the bound leaves room for a fade that has just begun.
    EXPECT_GT(fader->img->color.a, 0.9f) << "the level opens in the dark";
    EXPECT_NE(world.FindObjectOfType<game::AdmobManager>(), nullptr);
    ASSERT_TRUE(game::GemManager::instance);
    ASSERT_TRUE(game::AudioManager::instance);
    // Standing at the root, the wallet and the sound bank are not children of the level's object
    // and do not go when it is unloaded.
    EXPECT_EQ(game::GemManager::instance->gameObject()->transform.parent(), nullptr);
    EXPECT_EQ(game::AudioManager::instance->gameObject()->transform.parent(), nullptr);
}

TEST_F(LevelCommon, ReloadingTheLevelRenewsTheManagerButKeepsTheFirstWalletAndSoundBank) {
    Load();
    world.Step(1.0f / 60);
    // These references turn false once their object is destroyed, which a raw pointer could not
    // show. After the reload the manager's must be false and the other two still true.
    engine::Ref<game::GameManager> firstManager = game::GameManager::current.get();
    engine::Ref<game::GemManager> wallet = game::GemManager::instance.get();
    engine::Ref<game::AudioManager> bank = game::AudioManager::instance.get();
    Load();
    world.Step(1.0f / 60);
    EXPECT_FALSE(firstManager);
    ASSERT_TRUE(game::GameManager::current);
    EXPECT_TRUE(wallet);
    EXPECT_EQ(game::GemManager::instance.get(), wallet.get());
    EXPECT_TRUE(bank);
    EXPECT_EQ(game::AudioManager::instance.get(), bank.get());
    // The second load brings the template's own wallet and bank again. A count of one shows that
    // these newcomers went and the first ones stayed.
    EXPECT_EQ(world.FindObjectsOfType<game::GemManager>().size(), 1u);
    EXPECT_EQ(world.FindObjectsOfType<game::AudioManager>().size(), 1u);
}

TEST_F(LevelCommon, TheShippedFirstLevelHasOnePlayerFollowedByTheCameraAndAManagerForLevelOne) {
    game::InstallSystems(world, true);
    world.scenes().LoadBuildList(engine::Assets::Path("scenes.json"));
    world.scenes().LoadNow(world.scenes().Resolve("2"));
    world.Step(1.0f / 60);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
    ASSERT_EQ(world.FindGameObjectsWithTag("Player").size(), 1u);
    auto* checkpoints = world.FindObjectOfType<game::CheckpointController>();
    ASSERT_NE(checkpoints, nullptr);
    EXPECT_EQ(checkpoints->playerObject(), world.FindWithTag("Player"));
    ASSERT_TRUE(checkpoints->vcamera);
    EXPECT_EQ(checkpoints->vcamera->follow.get(), world.FindWithTag("Player"));
    const engine::Vec3 start = world.Find("PlayerStart")->transform.position();
    // The respawn point begins at PlayerStart before any checkpoint is reached. Only x and y are
    // kept, so z plays no part in the comparison.
    EXPECT_EQ(checkpoints->lastPosition(), engine::Vec2(start.x, start.y));
    ASSERT_TRUE(game::GameManager::current);
    // The level number is not the build index: scene 2 is level 1.
    EXPECT_EQ(game::GameManager::current->current_level, 1);
}

}  // namespace
