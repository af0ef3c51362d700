#pragma once
// The spawner: a totem that, while the player is near, summons an orb follower at its spawn point once every
// spawnDelay seconds, each a moment after its summon begins. It turns to face the player, takes a few hits of
// the sword, an arrow or anything harmful, and then switches itself off.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace engine {
class Animator;
}

namespace game {

class FollowerSpawner : public engine::Behaviour {
public:
    engine::TemplateRef whatToSpawn;
    engine::Ref<engine::GameObject> spawnPlace;  // position and rotation of what it summons
    float spawnDelay = 1.5f;
    float distanceToPlayerToSpawn = 10;
    float animationLength = 1;  // from the summon's start to the orb's appearance
    int maxHealth = 2;
    engine::TemplateRef deathEffect;

    static void Describe(engine::TypeBuilder<FollowerSpawner>& t);

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    void SpawnObject();
    void Hit();
    void Flip();

    int health() const { return currentHealth; }

private:
    bool isFacingRight = false;
    int currentHealth = 0;
    float nextActionTime = 0;
    engine::Ref<engine::GameObject> playerPosition;
    engine::Ref<engine::Animator> animator;
    bool reportedNothingToSummon = false;
};

}  // namespace game
