#pragma once
// The swimmer's lobbed water shot (the water boss throws it too): it flies under its own gravity with a speed
// limit per axis, through its patrol controller, and bursts at its first touch of the level, when the sword or
// an arrow strikes it, or when it has missed for too long.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "game/enemies/ProjectileLife.h"

namespace game {

class PatrolController2D;

class SwimmerBullet : public engine::Behaviour {
public:
    engine::Vec2 velocity{};  // set by the thrower when it is created
    engine::TemplateRef spawnOnDestroy;
    float lifetime = 8;       // seconds before a shot that has hit nothing bursts
    float fallOutDepth = 30;  // units below its start at which it has left the level

    static void Describe(engine::TypeBuilder<SwimmerBullet>& t);

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void WriteTrace(nlohmann::json& out) const override;

    void DestroyObject();

    static constexpr engine::Vec2 kMaxSpeed{10, 15};

private:
    engine::Vec2 maxSpeed = kMaxSpeed;
    float gravity = -10;
    engine::Ref<PatrolController2D> controller;
    enemies::ProjectileLife life;
};

}  // namespace game
