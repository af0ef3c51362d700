#pragma once
// The shadow: a ground walker like the crawler that explodes when the player comes close, or in place when it
// is struck by the sword, an arrow or anything harmful. What the explosion does (whether it hurts, its look and
// its lifetime) belongs to the explosion's template.
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace game {

class Player;
class PatrolController2D;

class Shadow : public engine::Behaviour {
public:
    float moveSpeed = 0;                       // units per second along the facing
    engine::TemplateRef explosion;
    engine::Ref<engine::GameObject> detector;  // a child point ahead of the body: origin of both probes
    engine::LayerMask layerMask;               // what the probes test: the level geometry
    float wallRayLength = 0;
    float distanceToExplode = 1;               // it explodes when the player is closer than this
    float stepPeriod = 0.2f;                   // seconds between two step sounds

    static void Describe(engine::TypeBuilder<Shadow>& t);

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void WriteTrace(nlohmann::json& out) const override;

    void Explode();

    bool facingRight() const { return isFacingRight; }

private:
    float gravity = -10;
    float nextActionTime = 0;  // countdown to the next step sound
    engine::Ref<Player> player;
    engine::Vec2 velocity{};
    engine::Ref<PatrolController2D> controller;
    bool isFacingRight = true;
};

}  // namespace game
