// A drawn frame of level 1 as the player sees it: the world, the backgrounds and the HUD, drawn by SDL's
// software renderer at 1280 x 720 and presented. With a display (run it under Xvfb) the frame goes to a real
// window, present included; without one it is drawn offscreen and "window" reads 0.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Assets.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/services/Services.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameSetup.h"

namespace {

void BM_Level1WithHudDrawnAndPresented(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::Services::Reset();
    engine::Layers::Load(engine::Assets::Path("layers.json"));
    game::RegisterBehaviours();
    std::unique_ptr<engine::Window> window;
    if (engine::Window::DisplayAvailable()) {
        window = std::make_unique<engine::Window>();
        if (!window->Open("frame bench", 1280, 720, "software")) window.reset();
    }
    {
        engine::World world;
        world.scenes().LoadBuildList(engine::Assets::Path("scenes.json"));
        game::InstallSystems(world, true);
        auto* render = world.GetSystem<engine::RenderSystem>();
        if (window) render->SetTarget(std::make_unique<engine::WindowTarget>(window->renderer()));
        else render->SetTarget(engine::OffscreenTarget::Create(1280, 720));
        world.scenes().LoadNow(world.scenes().Resolve("level1"));
        auto frame = [&] {
            world.Step(1.0f / 60);
            if (window) {
                window->PumpEvents();
                window->Present();
            } else {
                SDL_RenderFlush(render->renderer());
            }
        };
        for (int i = 0; i < 90; ++i) frame();  // the fade from black is over, every picture rasterised
        for (auto _ : state) frame();
        state.counters["window"] = window ? 1 : 0;
        state.counters["sprites"] = render->lastFrameStats().sprites;
        state.counters["tiles"] = render->lastFrameStats().tiles;
        engine::UISystem::Of(world).ReleaseGraphics();
        render->SetTarget(nullptr);
    }
    window.reset();
    engine::Services::Reset();
    engine::Log::SetEcho(true);
}
BENCHMARK(BM_Level1WithHudDrawnAndPresented)->Unit(benchmark::kMillisecond);

}  // namespace
