#pragma once
// The player's one arrow. It lies at rest (never shot, stuck where it hit, or parked at the world origin after
// striking an enemy) until the bow shoots it again from wherever it is: then it flies on a dynamic body with
// continuous collision, turned along its flight, with its hurting shape (the "Arrow"-tagged damager child) out.
// A second arrow in a level removes itself.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

class Player;

class Arrow : public engine::Behaviour {
public:
    float minForce = 5;   // smallest launch impulse
    float maxForce = 20;  // largest launch impulse
    engine::Ref<engine::GameObject> damager;  // the hurting shape, out only in flight
    engine::TemplateRef disappearEffect;       // left where the arrow lay when it is shot again

private:
    float releaseForce = 0;  // impulse of the last shot
    engine::Ref<Player> player;

public:
    static inline bool hit = true;  // at rest: stuck, parked, or not yet shot

private:
    bool facingRight = false;  // kept with the arrow's data; nothing reads it
    static inline engine::Ref<Arrow> current;

public:
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::Animator> animator;

    // Shoots the level's arrow from the position with the force (capped to minForce..maxForce) towards the side
    // of the direction's sign. Without an arrow in the level the shot is lost, with a warning.
    static void Shot(engine::Vec2 position, float force, int direction);
    // The registered arrow, or null.
    static Arrow* Current() { return current.get(); }
    float lastReleaseForce() const { return releaseForce; }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    static void Describe(engine::TypeBuilder<Arrow>& t);

private:
    void Launch(engine::Vec2 position, float force, int direction);
    void Impact(engine::GameObject& struck);
    void PutDamagerAway();

    bool damagerOffPending_ = false;
    bool parkPending_ = false;  // struck an enemy or a hazard: out of play once the step's contacts are out
};

}  // namespace game
