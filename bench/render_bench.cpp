// Frames at 1280 x 720: the shipped test level drawn by SDL's software renderer (the target is under 4 ms)
// and the same frame headless, where nothing is drawn; and a busier scene of the shipped art for headroom.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Assets.h"
#include "engine/core/Layers.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/level/TileLayer.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameSetup.h"

using namespace engine;

namespace {

// The test level as the executable runs it, with every system of the game; the camera pans across it.
struct TestLevel {
    World world;
    RenderSystem* render = nullptr;
    GameObject* camera = nullptr;
    float x = 0;

    explicit TestLevel(bool draw) {
        Layers::Load(Assets::Path("layers.json"));
        game::RegisterBehaviours();
        world.scenes().LoadBuildList(Assets::Path("scenes.json"));
        game::InstallSystems(world, true);
        render = world.GetSystem<RenderSystem>();
        if (draw) render->SetTarget(OffscreenTarget::Create(1280, 720));
        world.scenes().LoadNow(world.scenes().Resolve(Assets::Path("levels/test.tmj")));
        world.Step(1.0f / 60);
        camera = world.FindWithTag("MainCamera");
    }
    void Frame() {
        // Pan to and fro across the level, as following the player would.
        x += 0.1f;
        if (x > 60) x = 0;
        if (camera) camera->transform.localPosition.x = x;
        world.Step(1.0f / 60);
    }
};

void BM_TestLevelDrawnSoftware1280x720(benchmark::State& state) {
    TestLevel level(true);
    for (int i = 0; i < 30; ++i) level.Frame();  // textures rasterised
    for (auto _ : state) {
        level.Frame();
        SDL_RenderFlush(level.render->renderer());
    }
    state.counters["tiles"] = level.render->lastFrameStats().tiles;
    state.counters["sprites"] = level.render->lastFrameStats().sprites;
}
BENCHMARK(BM_TestLevelDrawnSoftware1280x720)->Unit(benchmark::kMillisecond);

void BM_TestLevelHeadlessWithoutDrawing(benchmark::State& state) {
    TestLevel level(false);
    for (int i = 0; i < 30; ++i) level.Frame();
    for (auto _ : state) level.Frame();
}
BENCHMARK(BM_TestLevelHeadlessWithoutDrawing)->Unit(benchmark::kMillisecond);

// More than a level shows at once: ground with hills and planks, a decor layer, the backgrounds, a running
// animated hero followed by the camera, and sixty pickups and props.
struct BusyScene {
    World world;
    RenderSystem* render = nullptr;
    GameObject* hero = nullptr;
    Animator* heroAnimator = nullptr;

    BusyScene() {
        game::RegisterBehaviours();
        world.AddSystem<AnimatorSystem>(world);
        render = &world.AddSystem<RenderSystem>(world);
        render->SetTarget(OffscreenTarget::Create(1280, 720));
        GameObject* camera = world.Instantiate(TemplateRef{"LevelCamera"}, {0, 0, -10});
        world.Instantiate(TemplateRef{"ParallaxBackground"}, {});
        AddTiles("Ground", 200, 24, 0, [](int x, int y) -> uint32_t {
            const int surface = 12 + (x / 17) % 3 - (x / 41) % 2;
            if (y == surface) return 2;                     // grass
            if (y > surface) return (x + y) % 7 ? 10 : 7;  // earth, now and then a variant
            if (y == 6 && x % 23 < 5) return 28;            // a one-way plank
            return 0;
        });
        AddTiles("Decor", 200, 24, -5, [](int x, int y) -> uint32_t { return y == 11 && x % 9 == 0 ? 5 : 0; });
        hero = world.CreateObject("Hero");
        hero->transform.localPosition = {2, 12.0f, 0};
        auto* sprite = hero->AddComponent<SpriteRenderer>();
        sprite->SetSprite("player");
        sprite->sortingOrder = 20;
        heroAnimator = hero->AddComponent<Animator>();
        heroAnimator->controller.name = "player";
        camera->GetComponent<FollowCamera>()->follow = hero;
        for (int i = 0; i < 60; ++i) {
            GameObject* item = world.CreateObject("Item");
            item->transform.localPosition = {static_cast<float>(i) * 1.3f, 12.5f + static_cast<float>(i % 3), 0};
            auto* s = item->AddComponent<SpriteRenderer>();
            s->SetSprite(i % 4 == 0 ? "props" : "items");
            s->frame = i % 8;
            s->sortingOrder = 10;
        }
    }

    template <class Cell>
    void AddTiles(const char* name, int width, int height, int order, Cell cell) {
        auto* layer = world.CreateObject(name)->AddComponent<TileLayer>();
        layer->layerName = name;
        layer->width = width;
        layer->height = height;
        layer->origin = {0, static_cast<float>(height)};
        layer->sortingOrder = order;
        layer->gids.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) layer->gids[static_cast<size_t>(y * width + x)] = cell(x, y);
        Tileset set;
        set.image = "sprites/tiles.svg";
        set.columns = 8;
        set.tileCount = 39;
        layer->tilesets.push_back(set);
    }

    void Frame() {
        hero->transform.localPosition.x += 0.1f;
        if (hero->transform.localPosition.x > 180) hero->transform.localPosition.x = 10;
        heroAnimator->SetFloat("Speed", 6);
        world.Step(1.0f / 60);
    }
};

void BM_BusySceneDrawnSoftware1280x720(benchmark::State& state) {
    BusyScene scene;
    for (int i = 0; i < 30; ++i) scene.Frame();
    for (auto _ : state) {
        scene.Frame();
        SDL_RenderFlush(scene.render->renderer());
    }
    state.counters["sprites"] = scene.render->lastFrameStats().sprites;
    state.counters["tiles"] = scene.render->lastFrameStats().tiles;
}
BENCHMARK(BM_BusySceneDrawnSoftware1280x720)->Unit(benchmark::kMillisecond);

}  // namespace
