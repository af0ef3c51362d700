#pragma once
// The ninja: a swordsman that chases the player on the ground, jumps over walls and gaps while it chases, and
// attacks by crouching a moment and then dashing straight at the player. Light and heavy sword strikes reach it
// as Hit/LaunchHit calls, arrows and harmful things by contact; each knocks it back until it recovers on the
// ground, and it dies when its health runs out. Its body, tagged "Enemy", is what hurts the player.
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {
class Animator;
}

namespace game {

class Player;
class PatrolController2D;

class Ninja : public engine::Behaviour {
public:
    engine::LayerMask layerMask;    // the level geometry under the floor probe
    engine::LayerMask playerLayer;  // what the probe that starts a dash looks for
    float followRange = 0;
    int health = 0;
    float maxSpeed = 0;
    float jumpVelocity = 0;
    float launchPower = 0;
    float jumpPeriod = 0.5f;
    float distanceToPunch = 1;
    float timeBeforePunch = 0.25f;
    float recoveryTime = 1;  // knock-back recovery, and the pause after a dash
    float dashSpeed = 10;
    float dashTime = 0.4f;   // the longest a dash runs when its clip does not end it first
    engine::Ref<engine::GameObject> rayOrigin;
    engine::TemplateRef deathEffect;
    engine::TemplateRef jumpEffect;

    static void Describe(engine::TypeBuilder<Ninja>& t);

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void WriteTrace(nlohmann::json& out) const override;

    void Hit(int launchDirection);
    void LaunchHit(int launchDirection);
    void DisablePunch();
    void DisableRecover();
    void Flip();

    bool isAttacking() const { return attacking; }
    bool isDashing() const { return dashing; }
    bool isRecovering() const { return recovering; }
    int facing() const { return direction; }
    engine::Vec2 currentVelocity() const { return velocity; }

private:
    engine::Task Dash();
    engine::Task Jump();
    void TakeHit(int damage, float liftDivisor, float pushFactor, int direction);
    void FaceThePlayer();

    engine::Ref<Player> player;
    bool attacking = false;
    bool dashing = false;
    float recoveryCounter = 0;
    float speed = 0;
    bool canJump = true;
    engine::Ref<engine::Animator> animator;
    bool recovering = false;
    float launch = 1;
    int direction = 1;
    float playerDifference = 0;
    engine::Ref<PatrolController2D> controller;
    engine::Vec2 velocity{};
    float gravity = -20;
    engine::RaycastHit2D floorInfo;
    engine::RaycastHit2D playerInfo;
    int attackSerial = 0;  // which attack a waiting dash belongs to; a hit or a new attack makes it stale
};

}  // namespace game
