// Start to first frame, in the process: from nothing loaded to the main menu drawn once at 1280 x 720 by SDL's
// software renderer (art rasterised, fonts opened, the store and the services up). Its own program, so that
// the one timed run is truly the first. The whole process, window included, is measured from outside (see
// docs/performance.md).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "BenchLevel.h"
#include "engine/core/Assets.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/services/Services.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameSetup.h"

namespace {

void BM_StartToFirstMenuFrame(benchmark::State& state) {
    std::unique_ptr<engine::World> world;  // torn down after the timing
    for (auto _ : state) {
        world = bench::MakeGameWorld();
        auto* render = world->GetSystem<engine::RenderSystem>();
        render->SetTarget(engine::OffscreenTarget::Create(1280, 720));
        world->scenes().LoadNow(world->scenes().Resolve("mainmenu"));
        world->Step(1.0f / 60);
        SDL_RenderFlush(render->renderer());
    }
    engine::UISystem::Of(*world).ReleaseGraphics();
    world->GetSystem<engine::RenderSystem>()->SetTarget(nullptr);
    world.reset();
    engine::Services::Reset();
    engine::Log::SetEcho(true);
}
BENCHMARK(BM_StartToFirstMenuFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
