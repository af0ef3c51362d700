// Costs of the physics facade: ray casts next to the same raw Box2D ray casts, one controller move, and a
// frame of level 1 with 200 patrolling bodies.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/GameSetup.h"
#include "game/movement/Controller2D.h"
#include "game/movement/PatrolController2D.h"

namespace {

using engine::Vec2;

// Walks to and fro on the ground, turning at walls, as the simplest enemy does.
class Patroller : public engine::Behaviour {
public:
    void Start() override { controller_ = GetComponent<game::PatrolController2D>(); }
    void Update() override {
        const float dt = world().time().deltaTime;
        vy_ = controller_->collision.below ? -1.0f : vy_ - 20 * dt;
        controller_->Move({direction_ * 3 * dt, vy_ * dt});
        if (controller_->collision.left || controller_->collision.right) direction_ = -direction_;
    }

private:
    game::PatrolController2D* controller_ = nullptr;
    float direction_ = 1;
    float vy_ = 0;
};

// Level 1 (scene 2 of the build list), optionally with patrolling bodies dropped onto it.
struct Level {
    explicit Level(int patrollers) {
        engine::Log::SetEcho(false);
        engine::Layers::Load(engine::Assets::Path("layers.json"));
        game::RegisterBehaviours();
        world = std::make_unique<engine::World>();
        world->scenes().LoadBuildList(engine::Assets::Path("scenes.json"));
        game::InstallSystems(*world, true);
        world->scenes().LoadNow(world->scenes().Resolve("level1"));  // by name: the build list grows
        physics = &engine::PhysicsWorld::Of(*world);
        for (int i = 0; i < patrollers; ++i) {
            engine::GameObject* o = world->CreateObject("patroller");
            o->layer = engine::Layers::NameToLayer("Enemy");
            o->transform.localPosition = {3 + static_cast<float>((i * 37) % 420) * 0.1f, 6, 0};
            auto* box = o->AddComponent<engine::BoxCollider2D>();
            box->offset = {0, 0.5f};
            auto* c = o->AddComponent<game::PatrolController2D>();
            c->collisionMask = engine::Layers::GetMask({"Ground"});
            o->AddComponent<Patroller>();
        }
        for (int i = 0; i < 120; ++i) world->Step(1.0f / 60);  // everyone has landed
    }
    ~Level() { engine::Log::SetEcho(true); }

    std::unique_ptr<engine::World> world;
    engine::PhysicsWorld* physics = nullptr;
};

struct Ray {
    Vec2 origin, direction;
    float length;
};

// Rays like a controller's: short, along the axes, all over the level, a few long ones; they start outside
// every shape, so that Box2D and the facade do the same work (the facade ends a ray that starts inside a
// shape at once).
std::vector<Ray> MakeRays(engine::PhysicsWorld& physics) {
    engine::Random::Seed(7);
    std::vector<Ray> rays;
    const Vec2 directions[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    while (rays.size() < 1024) {
        const Vec2 origin{engine::Random::Range(2.0f, 62.0f), engine::Random::Range(1.0f, 10.0f)};
        if (physics.OverlapPoint(origin, engine::LayerMask::Everything())) continue;
        const float length = rays.size() % 16 == 0 ? 30.0f : engine::Random::Range(0.03f, 0.5f);
        rays.push_back({origin, directions[rays.size() % 4], length});
    }
    return rays;
}

// Box2D's own closest-hit ray cast, with no filtering.
class ClosestHit : public b2RayCastCallback {
public:
    float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2&, float fraction) override {
        hit = fixture;
        return fraction;
    }
    b2Fixture* hit = nullptr;
};

void BM_RaycastBox2D(benchmark::State& state) {
    Level level(200);
    const std::vector<Ray> rays = MakeRays(*level.physics);
    b2World& raw = level.physics->box2d();
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const Ray& r = rays[i++ % rays.size()];
        ClosestHit callback;
        const b2Vec2 p1{r.origin.x, r.origin.y};
        raw.RayCast(&callback, p1, p1 + r.length * b2Vec2{r.direction.x, r.direction.y});
        hits += callback.hit != nullptr;
        benchmark::DoNotOptimize(callback.hit);
    }
    state.counters["hit%"] = 100.0 * static_cast<double>(hits) / static_cast<double>(state.iterations());
    state.counters["height"] = raw.GetTreeHeight();
    state.counters["quality"] = raw.GetTreeQuality();
    state.counters["proxies"] = raw.GetProxyCount();
}
BENCHMARK(BM_RaycastBox2D);

// The same rays through the facade: origin test, layer mask, trigger setting, nearest hit.
void RaycastFacade(benchmark::State& state, engine::LayerMask mask) {
    Level level(200);
    const std::vector<Ray> rays = MakeRays(*level.physics);
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const Ray& r = rays[i++ % rays.size()];
        const engine::RaycastHit2D hit = level.physics->Raycast(r.origin, r.direction, r.length, mask);
        hits += static_cast<bool>(hit);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit%"] = 100.0 * static_cast<double>(hits) / static_cast<double>(state.iterations());
}
void BM_RaycastFacadeEverything(benchmark::State& state) { RaycastFacade(state, engine::LayerMask::Everything()); }
void BM_RaycastFacadeGround(benchmark::State& state) { RaycastFacade(state, engine::Layers::GetMask({"Ground"})); }
BENCHMARK(BM_RaycastFacadeEverything);
BENCHMARK(BM_RaycastFacadeGround);

// One move of the player's controller, walking on flat ground.
void BM_Controller2DMove(benchmark::State& state) {
    Level level(0);
    engine::GameObject* o = level.world->CreateObject("mover");
    o->layer = engine::Layers::NameToLayer("Player");
    o->transform.localPosition = {6, 2, 0};
    auto* box = o->AddComponent<engine::BoxCollider2D>();
    box->size = {1, 1.5f};
    box->offset = {0, 0.75f};
    auto* c = o->AddComponent<game::Controller2D>();
    c->collisionMask = engine::Layers::GetMask({"Ground"});
    c->wallslideMask = engine::Layers::GetMask({"WallSlide"});
    c->throughMask = engine::Layers::GetMask({"OneWay"});
    level.world->Step(1.0f / 60);
    int frame = 0;
    for (auto _ : state) {
        const float direction = (frame++ / 30) % 2 == 0 ? 1.0f : -1.0f;
        c->Move({direction * 0.1f, -0.01f}, {direction, 0});
        benchmark::DoNotOptimize(c->collision.below);
    }
}
BENCHMARK(BM_Controller2DMove);

// A whole frame (fixed steps, behaviours, contacts) of level 1 with 200 patrolling bodies.
void BM_Level1Frame200Patrollers(benchmark::State& state) {
    Level level(200);
    for (auto _ : state) level.world->Step(1.0f / 60);
}
BENCHMARK(BM_Level1Frame200Patrollers)->Unit(benchmark::kMicrosecond);

}  // namespace
