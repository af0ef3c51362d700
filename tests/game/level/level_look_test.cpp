// A map picks its look (backdrop and music) with one property; the shared level objects hold every look.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <unistd.h>

#include "engine/core/Assets.h"
#include "engine/core/Errors.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/render/ParallaxLayer.h"
#include "engine/services/Services.h"
#include "game/core/GameSetup.h"
#include "game/audio/LevelMusic.h"
#include "game/level/LevelLook.h"
#include "../../support/SourceDir.h"
#include "../support/ShippedGame.h"

namespace {

// Each test writes a tiny map into a scratch directory, loads it through the world's scene loader
// and inspects the LevelLook, backdrop layers and LevelMusic that result. The maps hold no layers
// or objects of their own, so whatever is found after a load comes from the shared level objects.
// One world serves all loads of a test, which lets the second test follow music from one level
// into the next.
class LevelLookChoice : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = testing_support::BeginShippedGameTest();
        game::InstallSystems(world, true);
        // The process id keeps test processes running side by side out of each other's directory.
        // Tests within one process can share the name because TearDown deletes the directory.
        dir_ = std::filesystem::temp_directory_path() / ("level_look_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        // The world is a fixture member and outlives TearDown, so its scene objects are unloaded
        // by hand here, while the asset root and the services they were built with are still in
        // place.
        world.UnloadSceneObjects();
        engine::Assets::SetRoot(previousRoot_);
        engine::Services::Reset();
        std::filesystem::remove_all(dir_);
    }
    // A small empty map whose only property is its look (none when `look` is null); returns its path.
    std::string MapWithLook(const char* look) {
        nlohmann::json map = {{"type", "map"}, {"orientation", "orthogonal"}, {"infinite", false},
                              {"width", 4}, {"height", 4}, {"tilewidth", 64}, {"tileheight", 64},
                              {"tilesets", nlohmann::json::array()}, {"layers", nlohmann::json::array()}};
        // The outer braces make an array holding one property object. In the property's name the
        // part before the dot is the component and the part after it the field to set.
        if (look) map["properties"] = {{{"name", "LevelLook.look"}, {"type", "string"}, {"value", look}}};
        const std::string path = (dir_ / "looks.tmj").string();
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // its path is returned. Opening it truncates, so each call replaces the map written
        // before.
        std::ofstream(path) << map.dump();
        return path;
    }

    engine::World world;
    std::filesystem::path dir_;
    std::string previousRoot_;
};

// The cases run in one world, so every load must also replace the look of the case before. The
// refused map comes last, so no other case depends on the state a refusal leaves behind.
TEST_F(LevelLookChoice, TheMapPropertyChoosesTheBackdropAndAnUnknownLookRefusesTheMap) {
    struct Case {
        const char* look;   // the map property, or null for a map without it
        const char* shown;  // the look whose objects are switched on; null: the map is refused
        std::set<std::string> backdrop;  // the pictures behind the play layer
        const char* music;  // the clip the level plays
        const char* error;  // what the refusal says besides the map's name
    };
    const std::set<std::string> meadow = {"bg_sky", "bg_mountains", "bg_trees"};
    const std::set<std::string> caves = {"bg_cave_wall", "bg_cave_falls", "bg_cave_rocks"};
    const Case cases[] = {
        {nullptr, "meadow", meadow, "audio/meadowMusic.wav", ""},
        {"meadow", "meadow", meadow, "audio/meadowMusic.wav", ""},
        {"caves", "caves", caves, "audio/cavesMusic.wav", ""},
        {"lava", nullptr, {}, nullptr, "map properties: object 'LevelCommon': component 'LevelLook': unknown look 'lava' (the looks are meadow, caves)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.look ? c.look : "(no property)");
        const std::string map = MapWithLook(c.look);
        engine::Log::SetEcho(false);
        std::string error;
        try {
            world.scenes().LoadNow({-1, "looks", map});
            // The first frame is stepped inside the try too, so a LoadError from either the load
            // or that frame counts as the refusal.
            world.Step(1.0f / 60);
        } catch (const engine::LoadError& e) {
            error = e.what();
        }
        engine::Log::SetEcho(true);
        // Had a bad map loaded after all, error would be empty and both searches below would fail.
        // After a refusal there is no look to inspect, hence the continue.
        if (!c.shown) {
            EXPECT_NE(error.find(map), std::string::npos) << "the refusal names the map: " << error;
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            continue;
        }
        ASSERT_EQ(error, "");
        auto* chooser = world.FindObjectOfType<game::LevelLook>();
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(chooser->look, c.shown);
        // Every backdrop layer drawn is the chosen look's, and the look shows one at least.
        std::set<std::string> drawn, pictures;
        for (engine::ParallaxLayer* layer : world.FindObjectsOfType<engine::ParallaxLayer>()) {
            pictures.insert(layer->sprite.name);
            // Climbs from the layer to the direct child of the chooser, whose name is the look: a
            // layer anywhere below the child "caves" yields "caves". A layer outside the chooser
            // climbs to its root object, and that name makes the comparison below fail.
            const engine::Transform* part = &layer->gameObject()->transform;
            while (part->parent() && part->parent()->gameObject() != chooser->gameObject()) part = part->parent();
            drawn.insert(part->gameObject()->name);
        }
        EXPECT_EQ(drawn, std::set<std::string>{c.shown});
        EXPECT_EQ(pictures, c.backdrop);
        ASSERT_TRUE(game::LevelMusic::current);
        ASSERT_TRUE(game::LevelMusic::current->music);
        EXPECT_EQ(game::LevelMusic::current->music->clip, c.music);
        EXPECT_EQ(game::LevelMusic::current->music->outputGroup, "Music") << "the settings' music volume applies";
    }
}

TEST_F(LevelLookChoice, TheMusicPlaysOnAcrossLevelsOfItsLookAndFadesOutElsewhere) {
    auto load = [&](const std::string& path) {
        engine::Log::SetEcho(false);
        world.scenes().LoadNow({-1, "scene", path});
        engine::Log::SetEcho(true);
    };
    // The frame count is truncated to a whole number: 0.5 gives 30 steps and 2.0 gives 120.
    auto run = [&](float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) world.Step(1.0f / 60);
    };
    // Reads what the audio source plays at right now; the component's own volume field is the
    // level the fade ends at.
    auto volume = [](const engine::Ref<game::LevelMusic>& m) { return m->music->source().Volume(); };

    load(MapWithLook("meadow"));
    run(0.5f);
    // This copy keeps pointing at the meadow's music after current moves on, and it turns false
    // once that object is gone, which the later checks rely on.
    engine::Ref<game::LevelMusic> meadow = game::LevelMusic::current;
    ASSERT_TRUE(meadow);
    EXPECT_TRUE(meadow->music->IsPlaying());
    const float early = volume(meadow);
    EXPECT_GT(early, 0.0f);
    run(2.0f);
    EXPECT_GT(volume(meadow), early) << "it fades in";
    EXPECT_FLOAT_EQ(volume(meadow), meadow->volume);

    load(MapWithLook(nullptr));  // a restart, or the next level of the same look
    run(0.5f);
    EXPECT_EQ(game::LevelMusic::current.get(), meadow.get()) << "the same music plays on";
    // Half a second into the first load the volume was still below full, so full volume at the
    // same point here shows that the fade did not start over.
    EXPECT_FLOAT_EQ(volume(meadow), meadow->volume);
    EXPECT_EQ(world.FindObjectsOfType<game::LevelMusic>().size(), 1u);

    load(MapWithLook("caves"));
    run(0.5f);
    ASSERT_TRUE(game::LevelMusic::current);
    engine::Ref<game::LevelMusic> caves = game::LevelMusic::current;
    EXPECT_EQ(caves->music->clip, "audio/cavesMusic.wav");
    ASSERT_TRUE(meadow) << "the meadow's music fades under the caves' music";
    EXPECT_TRUE(meadow->leaving());
    EXPECT_LT(volume(meadow), meadow->volume);
    run(2.0f);
    EXPECT_FALSE(meadow) << "and goes";

    const std::string menu = (dir_ / "menu.json").string();
    std::ofstream(menu) << R"({"objects": [{"name": "Title"}]})";
    load(menu);
    run(0.5f);
    ASSERT_TRUE(caves);
    EXPECT_TRUE(caves->leaving()) << "a scene without a look fades the music out";
    // current is cleared as soon as the music starts leaving, while the object itself lives on
    // until its fade ends.
    EXPECT_FALSE(game::LevelMusic::current);
    run(2.0f);
    EXPECT_FALSE(caves);
}

}  // namespace
