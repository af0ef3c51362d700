#pragma once
// The brawler: a heavy fighter that patrols between walls and ledges, turns to follow the player who comes near,
// and when the player is within reach winds up, punches while lunging forward and then stands to get its breath
// back. Its punch is a hit-box child that the punch clip switches on. Sword strikes reach it as Hit/LaunchHit
// calls, arrows and harmful things by contact; each knocks it back until it recovers on the ground.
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

class CallistoContoller : public engine::Behaviour {
public:
    engine::LayerMask layerMask;  // the level geometry under both probes
    float followRange = 0;
    int health = 3;
    float maxSpeed = 4;
    float launchPower = 10;
    float timeBeforePunch = 0.25f;
    float distanceToPunch = 1;
    engine::Ref<engine::GameObject> hitBox;     // the punch; switched off before the first frame
    engine::Ref<engine::GameObject> rayOrigin;  // a child point ahead of the feet
    engine::TemplateRef deathEffect;
    float punchTime = 1;     // from the punch to DisablePunch
    float recoveryTime = 1;  // the stand after a punch, and knock-back recovery

    static void Describe(engine::TypeBuilder<CallistoContoller>& t);

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void WriteTrace(nlohmann::json& out) const override;

    void Hit(int launchDirection);
    void LaunchHit(int launchDirection);
    void DisablePunch();
    void DisableRecover();
    void Flip();

    bool isPreparing() const { return preparing; }
    bool isPunching() const { return punching; }
    bool isStanding() const { return recoveringAfterHit; }
    bool isAttacking() const { return attacking; }
    bool isIdle() const { return idle; }
    bool isRecovering() const { return recovering; }
    int facing() const { return direction; }
    engine::Vec2 currentVelocity() const { return velocity; }

private:
    engine::Task Punch();
    void TakeHit(int damage, float liftDivisor, float pushFactor, const char* trigger, int direction);

    engine::Ref<Player> player;
    bool idle = false;
    bool preparing = false;
    bool punching = false;
    bool recoveringAfterHit = false;
    bool attacking = false;
    float recoveryCounter = 0;
    float speed = 0;
    engine::Ref<engine::Animator> animator;
    bool recovering = false;
    float launch = 1;
    int direction = 1;
    float playerDifference = 0;
    engine::Ref<PatrolController2D> controller;
    engine::Vec2 velocity{};
    float gravity = -20;
    engine::RaycastHit2D wallInfo;
    engine::RaycastHit2D floorInfo;
};

}  // namespace game
