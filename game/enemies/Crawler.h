#pragma once
// The crawler: a ground walker that walks ahead at a steady speed, turns at walls and at the edges of ledges,
// ticks out step sounds while the player is near, and dies at the first touch of the sword, an arrow or
// anything harmful. Its body, tagged "Enemy", is what hurts the player.
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/physics/PhysicsTypes.h"

namespace game {

class Player;
class PatrolController2D;

class Crawler : public engine::Behaviour {
public:
    float moveSpeed = 6;                       // units per second along the facing
    float gravity = -10;                       // units per second squared
    float wallRayLength = 0.1f;
    engine::Ref<engine::GameObject> detector;  // a child point ahead of the body: origin of both probes
    engine::TemplateRef deathEffect;
    float stepPeriod = 0;                      // seconds between two step sounds
    engine::LayerMask layerMask;               // what the probes test: the level geometry

    static void Describe(engine::TypeBuilder<Crawler>& t);

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void WriteTrace(nlohmann::json& out) const override;

    bool facingRight() const { return isFacingRight; }
    engine::Vec2 currentVelocity() const { return velocity; }

private:
    engine::Ref<Player> player;
    float nextActionTime = 0;  // countdown to the next step sound
    engine::Vec2 velocity{};
    engine::Ref<PatrolController2D> controller;
    bool isFacingRight = true;
    engine::RaycastHit2D wallInfo;
    engine::RaycastHit2D floorInfo;
};

}  // namespace game
