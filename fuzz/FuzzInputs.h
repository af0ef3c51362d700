#pragma once
// One function per reader of outside data, from bytes to what the game builds of them. The libFuzzer targets in
// this folder call them, and so does the test that replays every input fuzzing once found crashing
// (tests/fixtures/fuzz/<reader>/).
//
// Files are read from a private copy of the shipped assets, so that a mutated map sits where a real one would,
// beside the tileset and templates it names.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/core/Assets.h"
#include "engine/core/Errors.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputBindings.h"
#include "engine/input/Replay.h"
#include "engine/level/TiledLevelLoader.h"
#include "engine/services/Services.h"
#include "game/core/GameSetup.h"

namespace fuzzing {

// The copy of the assets (made once per process), which becomes the assets folder.
inline const std::string& UseFuzzAssets() {
    static const std::string root = [] {
        namespace fs = std::filesystem;
        ::setenv("SDL_VIDEODRIVER", "dummy", 0);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        ::setenv("ALSOFT_DRIVERS", "null", 0);
        const fs::path copy = fs::temp_directory_path() / ("platformer-fuzz-" + std::to_string(::getpid())) / "assets";
        fs::remove_all(copy.parent_path());
        fs::create_directories(copy);
        fs::copy(std::string(PLATFORMER_SOURCE_DIR) + "/assets", copy, fs::copy_options::recursive);
        return copy.string();
    }();
    engine::Assets::SetRoot(root);
    engine::Layers::Load(engine::Assets::Path("layers.json"));
    game::RegisterBehaviours();
    return root;
}

inline std::string WriteAsset(const std::string& relative, const uint8_t* data, size_t size) {
    const std::string path = engine::Assets::Path(relative);
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

// Builds into a fresh world and plays three frames. Returns the refusal, or "" when the input loaded.
template <class Load>
std::string InFreshWorld(Load&& load) {
    engine::Log::ClearCapture();
    engine::Services::Reset();
    std::string refusal;
    {
        engine::World world;
        try {
            load(world);
            for (int i = 0; i < 3; ++i) world.Step(1.0f / 60.0f);
        } catch (const engine::LoadError& e) {
            refusal = e.what();
        }
        world.UnloadSceneObjects();
    }
    engine::Services::Reset();
    return refusal;
}

// A Tiled map, built into a level.
inline std::string Map(const uint8_t* data, size_t size) {
    const std::string path = WriteAsset("levels/fuzz.tmj", data, size);
    return InFreshWorld([&](engine::World& world) { engine::LoadTiledLevel(world, path, false); });
}

// A scene file, with the templates it names.
inline std::string Scene(const uint8_t* data, size_t size) {
    const std::string path = WriteAsset("scenes/fuzz.json", data, size);
    return InFreshWorld([&](engine::World& world) { engine::LoadJsonScene(world, path, false); });
}

// A template, instantiated as effects and projectiles are in play (a refused one is logged, not thrown).
inline std::string Template(const uint8_t* data, size_t size) {
    const std::string path = WriteAsset("templates/FuzzTemplate.json", data, size);
    return InFreshWorld([&](engine::World& world) {
        if (!world.Instantiate(engine::TemplateRef{"FuzzTemplate"}, {1, 2, 0}))
            for (const engine::LogLine& line : engine::Log::Captured())
                if (line.level == engine::LogLevel::Error) throw engine::LoadError(line.text);
    });
}

// A replay, fed frame by frame into the input as a run would.
inline std::string Replay(const uint8_t* data, size_t size) {
    try {
        const engine::Replay replay =
            engine::Replay::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.replay");
        engine::Input input;
        engine::Replay::Player player(replay);
        for (int frame = 0; frame <= replay.LastFrame() && frame < 100000; ++frame) {
            input.BeginFeed();
            player.Feed(frame, input);
            input.Latch();
        }
    } catch (const engine::LoadError& e) {
        return e.what();
    }
    return "";
}

// Key and pad bindings, read over the defaults (problems are reported, and the defaults stay).
inline std::string Bindings(const uint8_t* data, size_t size) {
    const auto bindings =
        engine::InputBindings::Parse(std::string(reinterpret_cast<const char*>(data), size), "bindings.json");
    return bindings.problems.empty() ? "" : bindings.problems.front();
}

}  // namespace fuzzing
