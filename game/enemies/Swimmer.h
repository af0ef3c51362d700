#pragma once
// The swimmer: sits in the water, turns to face the player and, while the player is within its range, lobs a
// water shot on an arc aimed at where the player stands. One hit of the sword, an arrow or anything harmful
// sinks it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

namespace game {

class Player;

class Swimmer : public engine::Behaviour {
public:
    engine::TemplateRef deathEffect;
    engine::TemplateRef bulletPrefab;               // must carry a SwimmerBullet
    engine::Ref<engine::GameObject> spawnTransform;  // where the shots leave the mouth
    float shotPeriod = 0;                            // seconds between shots
    float shotRadius = 0;                            // shoots only while the player is closer
    float angle = 0;                                 // launch elevation, degrees
    float gravity = 10;                              // the gravity magnitude the aim assumes

    static void Describe(engine::TypeBuilder<Swimmer>& t);

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // Releases the shot: called from the moment of the "Shot" clip when it leaves the mouth.
    void Shot();

    engine::Vec2 lastAimOffset() const { return projectionXY; }

private:
    engine::Ref<Player> player;
    engine::Ref<engine::SpriteRenderer> sp;
    engine::Vec2 projectionXY{};
    float AngleInRadians = 0;
    engine::Ref<engine::Animator> animator;
    float nextActionTime = 0;  // countdown to the next shot
    float spawnPointX = 0;     // the mouth's local x facing right; mirrored with the sprite
    bool reportedBadBullet = false;
};

}  // namespace game
