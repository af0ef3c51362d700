// The cost of one world frame with many idle behaviours (target: under 1 µs per behaviour per frame).
#include <benchmark/benchmark.h>

#include "engine/core/World.h"

namespace {

class IdleBehaviour : public engine::Behaviour {
public:
    int frames = 0;
    void Update() override { ++frames; }
};

void BM_FrameWithIdleBehaviours(benchmark::State& state) {
    engine::World world;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) world.CreateObject("idle")->AddComponent<IdleBehaviour>();
    world.Step(1.0f / 60);  // starts
    for (auto _ : state) world.Step(1.0f / 60);
    state.counters["ns_per_behaviour"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithIdleBehaviours)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
