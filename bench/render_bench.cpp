// One frame of a level-sized scene at 1280 x 720: drawn by SDL's software renderer (the target is under 4 ms),
// and the same frame headless, where nothing is drawn.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/World.h"
#include "engine/level/TileLayer.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameSetup.h"

using namespace engine;

namespace {

// A level of the shipped art: ground with hills and platforms, a back layer of decor, the backgrounds, a
// running hero followed by the camera, and pickups and props along the way.
struct LevelScene {
    World world;
    RenderSystem* render = nullptr;
    GameObject* hero = nullptr;
    Animator* heroAnimator = nullptr;

    explicit LevelScene(bool draw) {
        game::RegisterBehaviours();
        world.AddSystem<AnimatorSystem>(world);
        render = &world.AddSystem<RenderSystem>(world);
        if (draw) render->SetTarget(OffscreenTarget::Create(1280, 720));
        GameObject* camera = world.Instantiate(TemplateRef{"LevelCamera"}, {0, 0, -10});
        world.Instantiate(TemplateRef{"ParallaxBackground"}, {});
        AddTiles("Ground", 200, 24, 0, [](int x, int y) -> uint32_t {
            const int surface = 12 + (x / 17) % 3 - (x / 41) % 2;
            if (y == surface) return 2;               // grass
            if (y > surface) return (x + y) % 7 ? 10 : 7;  // earth, now and then a variant
            if (y == 6 && x % 23 < 5) return 28;      // a one-way plank
            return 0;
        });
        AddTiles("Decor", 200, 24, -5, [](int x, int y) -> uint32_t { return y == 11 && x % 9 == 0 ? 5 : 0; });
        hero = world.CreateObject("Hero");
        hero->transform.localPosition = {2, 12.0f, 0};
        hero->AddComponent<SpriteRenderer>()->SetSprite("player");
        heroAnimator = hero->AddComponent<Animator>();
        heroAnimator->controller.name = "player";
        camera->GetComponent<FollowCamera>()->follow = hero;
        for (int i = 0; i < 60; ++i) {
            GameObject* item = world.CreateObject("Item");
            item->transform.localPosition = {static_cast<float>(i) * 1.3f, 12.5f + (i % 3), 0};
            auto* s = item->AddComponent<SpriteRenderer>();
            s->SetSprite(i % 4 == 0 ? "props" : "items");
            s->frame = i % 8;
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
        set.tileCount = 40;
        layer->tilesets.push_back(set);
    }

    void Frame() {
        hero->transform.localPosition.x += 0.1f;
        if (hero->transform.localPosition.x > 180) hero->transform.localPosition.x = 10;
        heroAnimator->SetFloat("Speed", 6);
        world.Step(1.0f / 60);
    }
};

void BM_DrawnFrameSoftware1280x720(benchmark::State& state) {
    LevelScene scene(true);
    for (int i = 0; i < 30; ++i) scene.Frame();  // textures rasterised, camera settled
    for (auto _ : state) {
        scene.Frame();
        SDL_RenderFlush(scene.render->renderer());
    }
    state.counters["sprites"] = scene.render->lastFrameStats().sprites;
    state.counters["tiles"] = scene.render->lastFrameStats().tiles;
}
BENCHMARK(BM_DrawnFrameSoftware1280x720)->Unit(benchmark::kMillisecond);

void BM_HeadlessFrameWithoutDrawing(benchmark::State& state) {
    LevelScene scene(false);
    for (int i = 0; i < 30; ++i) scene.Frame();
    for (auto _ : state) scene.Frame();
}
BENCHMARK(BM_HeadlessFrameWithoutDrawing)->Unit(benchmark::kMillisecond);

}  // namespace
