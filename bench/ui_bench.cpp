// The cost of the UI's per-event and per-frame work on a menu-sized canvas: laying it out (every pointer event
// does), routing a mouse move, and drawing it with the software renderer (targets: layout and a move well under
// 0.1 ms for 300 elements, so a touch screen's stream of moves costs nothing noticeable).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIText.h"

namespace {

constexpr SDL_Rect kViewport{0, 0, 1280, 720};

// A grid of buttons with labels: `count` objects in all.
void BuildMenu(engine::World& world, int count) {
    engine::GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    for (int i = 0; i < count / 2; ++i) {
        engine::GameObject* button = world.CreateObject("Button", canvas);
        auto* rt = button->AddComponent<engine::RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->anchoredPosition = {60.0f + static_cast<float>(i % 15) * 120, 60.0f + static_cast<float>(i / 15) * 90};
        rt->sizeDelta = {110, 80};
        button->AddComponent<engine::UIImage>()->color = {0.2f, 0.4f, 0.6f, 1};
        button->AddComponent<engine::UIButton>();
        engine::GameObject* label = world.CreateObject("Label", button);
        auto* lrt = label->AddComponent<engine::RectTransform>();
        lrt->anchorMin = {0, 0};
        lrt->anchorMax = {1, 1};
        lrt->sizeDelta = {0, 0};
        auto* text = label->AddComponent<engine::UIText>();
        text->text = std::to_string(i);
        text->fontSize = 28;
        text->raycastTarget = false;
    }
}

void BM_Layout(benchmark::State& state) {
    engine::World world;
    BuildMenu(world, static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(engine::UILayout::Build(world, kViewport));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Layout)->Arg(50)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_MouseMove(benchmark::State& state) {
    engine::World world;
    auto& ui = world.AddSystem<engine::UISystem>(world);
    BuildMenu(world, static_cast<int>(state.range(0)));
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    int x = 0;
    for (auto _ : state) {
        e.motion.x = (x += 7) % 1280;
        e.motion.y = 400;
        benchmark::DoNotOptimize(ui.HandleEvent(e, kViewport));
    }
}
BENCHMARK(BM_MouseMove)->Arg(50)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_DrawSoftware(benchmark::State& state) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kViewport.w, kViewport.h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        engine::World world;
        auto& ui = world.AddSystem<engine::UISystem>(world);
        BuildMenu(world, static_cast<int>(state.range(0)));
        ui.Draw(renderer, kViewport);  // texts rendered once
        for (auto _ : state) ui.Draw(renderer, kViewport);
        ui.ReleaseGraphics();
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_DrawSoftware)->Arg(50)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
