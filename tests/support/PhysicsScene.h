#pragma once
// A world with physics and the game's layer table, and small builders for colliders, for tests that
// drive the physics facade and the controllers through the real engine loop.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneBuilder.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/GameSetup.h"

namespace testsupport {

class PhysicsScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Layers::Load(engine::Assets::Path("layers.json"));
        game::RegisterBehaviours();
        engine::Log::ClearCapture();
        world.reset();  // the old world goes first, so the new one is the current one with nothing behind it
        world = std::make_unique<engine::World>();
        physics = &engine::PhysicsWorld::Of(*world);
    }
    void TearDown() override { world.reset(); }

    static int Layer(std::string_view name) {
        const int layer = engine::Layers::NameToLayer(name);
        EXPECT_GE(layer, 0) << "no layer " << name;
        return layer;
    }
    static engine::LayerMask Mask(std::initializer_list<std::string_view> names) { return engine::Layers::GetMask(names); }

    engine::GameObject* Object(const std::string& name, engine::Vec2 position, std::string_view layer = "Ground") {
        engine::GameObject* o = world->CreateObject(name);
        o->transform.localPosition = position;
        o->layer = Layer(layer);
        return o;
    }
    // A box centred at `center`.
    engine::BoxCollider2D* Box(const std::string& name, engine::Vec2 center, engine::Vec2 size,
                               std::string_view layer = "Ground", bool trigger = false) {
        engine::GameObject* o = Object(name, center, layer);
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->size = size;
        box->isTrigger = trigger;
        return box;
    }
    // A polygon in world coordinates (its object sits at the origin).
    engine::PolygonCollider2D* Polygon(const std::string& name, std::vector<engine::Vec2> points,
                                       std::string_view layer = "Ground") {
        engine::GameObject* o = Object(name, {0, 0}, layer);
        auto* polygon = o->AddComponent<engine::PolygonCollider2D>();
        polygon->points = std::move(points);
        return polygon;
    }
    engine::EdgeCollider2D* Edge(const std::string& name, std::vector<engine::Vec2> points,
                                 std::string_view layer = "Ground") {
        engine::GameObject* o = Object(name, {0, 0}, layer);
        auto* edge = o->AddComponent<engine::EdgeCollider2D>();
        edge->points = std::move(points);
        return edge;
    }
    // One frame of exactly one fixed step.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Step(0.02f);
    }

    std::unique_ptr<engine::World> world;
    engine::PhysicsWorld* physics = nullptr;
};

}  // namespace testsupport
