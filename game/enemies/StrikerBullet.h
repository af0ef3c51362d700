#pragma once
// The striker's bomb: thrown along its own right axis, then carried by the physics simulation (its gravity
// and drag are its body's). It bursts when its ground probe meets the level, vanishes a moment after it finds
// the player below it, bursts when the sword or an arrow knocks it out of the air, and bursts when it has
// missed for too long or fallen out of the level.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/enemies/ProjectileLife.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

class StrikerBullet : public engine::Behaviour {
public:
    float speed = 2;
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::GameObject> detector;  // origin of the ground probe
    engine::TemplateRef destroyEffect;
    float lifetime = 8;
    float fallOutDepth = 30;

    static void Describe(engine::TypeBuilder<StrikerBullet>& t);

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    void Burst();

    engine::RaycastHit2D hit;
    enemies::ProjectileLife life;
    bool leaving = false;  // it found the player and goes in a moment
};

}  // namespace game
