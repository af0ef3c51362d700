#pragma once
// Ray-cast characters for movement tests: a box whose object's position is the middle of its feet.
#include "game/movement/Controller2D.h"
#include "game/movement/PatrolController2D.h"
#include "tests/support/PhysicsScene.h"

namespace testsupport {

class MovementScene : public PhysicsScene {
protected:
    template <class Controller>
    Controller* Character(const std::string& name, engine::Vec2 feet, engine::Vec2 size = {1, 1}) {
        engine::GameObject* o = Object(name, feet, "Player");
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->size = size;
        box->offset = {0, size.y / 2};
        auto* c = o->AddComponent<Controller>();
        c->collisionMask = Mask({"Ground", "WallSlide"});
        c->wallslideMask = Mask({"WallSlide"});
        c->throughMask = Mask({"OneWay"});
        world->Step(0.02f);  // Start: ray counts
        return c;
    }
    game::Controller2D* Player(engine::Vec2 feet, engine::Vec2 size = {1, 1}) {
        return Character<game::Controller2D>("player", feet, size);
    }
    game::PatrolController2D* Walker(engine::Vec2 feet, engine::Vec2 size = {1, 1}) {
        return Character<game::PatrolController2D>("walker", feet, size);
    }
    static engine::Vec2 Feet(const engine::Component* c) { return c->transform().position().xy(); }
    // Solid ground with its top at y = top from x0 to x1.
    engine::BoxCollider2D* Ground(float x0, float x1, float top, std::string_view layer = "Ground") {
        return Box("ground", {(x0 + x1) / 2, top - 0.5f}, {x1 - x0, 1}, layer);
    }
    // A wall from y0 to y1 between x0 and x1.
    engine::BoxCollider2D* Wall(float x0, float x1, float y0, float y1, std::string_view layer = "Ground") {
        return Box("wall", {(x0 + x1) / 2, (y0 + y1) / 2}, {x1 - x0, y1 - y0}, layer);
    }
};

}  // namespace testsupport
