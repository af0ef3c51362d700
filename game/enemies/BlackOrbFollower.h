#pragma once
// The orb follower: a dark orb that chases the player (its template's SeekMover steers it) and explodes when it
// comes close, a moment after it starts flashing, or at the latest 3 seconds after it was made. Cut down by the
// sword or an arrow first, it vanishes without exploding; touching an enemy body sets it off.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace engine {
class Animator;
}

namespace game {

class BlackOrbFollower : public engine::Behaviour {
public:
    engine::TemplateRef DeathEffect;
    float detonateDistance = 3;       // closer than this it flashes and arms its fuse
    float closeDetonateDistance = 1;  // this close or closer it explodes at once
    float detonationTime = 1;         // the fuse
    engine::TemplateRef explosion;

    static void Describe(engine::TypeBuilder<BlackOrbFollower>& t);

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    void Explode();
    void Die();

    bool armed() const { return audioPlayed; }

    static constexpr float kLongestLife = 3;

private:
    bool audioPlayed = false;
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::Animator> animator;
    bool reportedMissingExplosion = false;
};

}  // namespace game
