// Start to first frame, in the process: from nothing loaded to the main menu drawn once at 1280 x 720 by SDL's
// software renderer (art rasterised, fonts opened, the store and the services up). Its own program, so that
// the one timed run is truly the first. Then the same with the art cache of the data folder: once while it is
// empty (every picture rasterised and written, a first start), once reading it back (every later start; the
// process is warm by then, so this one flatters a little). The whole process, window included, is measured
// from outside by bench/first_frame.sh (see docs/performance.md).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "BenchLevel.h"
#include "engine/core/Assets.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/render/ArtCache.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/services/Services.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameSetup.h"

namespace {

void FirstMenuFrame(benchmark::State& state) {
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

std::filesystem::path CacheFolder() { return std::filesystem::temp_directory_path() / "startup_bench_art_cache"; }

// Without an art cache: every picture rasterised.
void BM_StartToFirstMenuFrame(benchmark::State& state) { FirstMenuFrame(state); }

void BM_StartToFirstMenuFrameWritingTheArtCache(benchmark::State& state) {
    std::filesystem::remove_all(CacheFolder());
    engine::ArtCache::SetFolder(CacheFolder());
    FirstMenuFrame(state);
}

void BM_StartToFirstMenuFrameFromTheArtCache(benchmark::State& state) {
    engine::ArtCache::SetFolder(CacheFolder());
    FirstMenuFrame(state);
    engine::ArtCache::SetFolder({});
    std::filesystem::remove_all(CacheFolder());
}

BENCHMARK(BM_StartToFirstMenuFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartToFirstMenuFrameWritingTheArtCache)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartToFirstMenuFrameFromTheArtCache)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
