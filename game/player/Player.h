#pragma once
// The player character: its velocity and state. It runs, jumps (with a grace time after leaving the ground and an
// optional double jump), slides down walls, sticks to them for a moment, leaps off them and hangs at ledges; it
// makes the landing and running dust and keeps the animation parameters up to date (Player.cpp). It swings the
// sword, dashes with the heavy attack and draws and releases the bow (PlayerCombat.cpp). It has hearts, takes
// damage with a flickering moment of invulnerability, dies, falls into pits, records checkpoints and keeps the
// abilities and heart containers of the saved progress (PlayerHealth.cpp).
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class Controller2D;
class PlayerEffects;
class CheckpointController;

class Player : public engine::Behaviour {
public:
    float moveSpeed = 6;                 // ground run speed this frame: 0 while shooting or dashing
    float maxJumpHeight = 2.2f;
    float minJumpHeight = 2.2f;          // height of a jump whose button is let go at once
    float timeToJumpApex = 0.4f;
    float wallSlideSpeedMax = 3;
    float wallStickTime = 0.25f;         // how long pushing away from a wall keeps the player on it
    float minVelocityY = -10;            // terminal fall speed
    float accelerationTimeGrounded = 0.1f;
    float accelerationTimeAirborne = 0.1f;
    float flickPeriod = 0.5f;
    float groundedRememberTime = 0.5f;   // grace time for a ground jump after leaving the ground
    float horizontalJumpSpeed = 0;       // horizontal speed in the air at full input
    float dustPeriod = 0.1f;
    engine::Vec2 wallLeap;               // velocity of a jump off a wall: x away from it, y up

private:
    engine::Vec2 dashVelocity{10, 0};    // heavy-attack dash

public:
    engine::Ref<engine::GameObject> swordHitbox;
    engine::Ref<engine::GameObject> launchSwordHitbox;
    static int currentHealth;
    engine::Vec2 directionalInput;       // written by PlayerInput every frame; x in [-1, 1]
    engine::Vec3 velocity;
    engine::Ref<engine::SpriteRenderer> sr;
    engine::Ref<Controller2D> controller;
    engine::Ref<engine::Animator> animator;
    engine::Ref<PlayerEffects> playerEffects;
    int wallDirX = 0;                    // side of the wall slid on: -1 left, +1 right
    int landBuffer = 0;                  // 1 while grounded once the landing puff was made
    engine::Ref<CheckpointController> checkpointController;
    int _maxHealth = 3;
    bool _lightAttack = false;
    bool _doubleJump = false;
    bool _heavyAttack = false;
    bool _bow = false;
    bool wallSliding = false;
    bool isDoubleJumping = false;        // the double jump is spent in this airtime
    bool m_FacingRight = true;
    bool canFlick = false;
    bool canWallslide = true;            // false while the bow is drawn, true again on landing
    bool canGetDamage = true;
    bool pullingBow = false;
    bool sparkled = false;
    bool landedAfterDash = true;         // a heavy-attack dash is available
    bool isDead = false;                 // while true the per-frame step does nothing
    float shotForce = 0;
    float targetVelocityX = 0;
    float gravity = 0;                   // derived from the jump height and time to apex
    float maxJumpVelocity = 0;
    float minJumpVelocity = 0;
    float maxDoubleJumpVelocity = 0;
    float nextActionTime = 0;
    float startSpeed = 0;                // moveSpeed as the level data set it
    float velocityXSmoothing = 0;
    float timeToWallUnstick = 0;
    float groundedRemember = 0;
    float dustNextActionTime = 0;

private:
    engine::Vec2 ledgeCheckOffset{0, 1.1f};     // y: height of the ledge rays above the player's position
    engine::Vec2 ledgeCheckRayLength{1, 0.1f};  // x: forward ray length and downward ray offset; y: downward length

public:
    float invulnerabilityTime = 1;
    bool attacking = false;
    bool launchAttacking = false;
    bool shooting = false;

    int MaxHealth() const { return _maxHealth; }

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void WriteTrace(nlohmann::json& out) const override;

    // Called by PlayerInput on every frame while a jump press is remembered, and when jump is let go.
    void OnJumpInputDown();
    void OnJumpInputUp();
    void SetDirectionalInput(engine::Vec2 input);

    // Sword and bow, started by PlayerInput.
    engine::Task OnAttackInput();
    engine::Task OnLaunchAttackInput();
    engine::Task OnShotInputUp();
    void OnShotInputDown();

    // Brought back at a checkpoint after a death: alive, at rest, with nothing of the dead body's input kept.
    void Revive();

    // Hearts and abilities, from pickups.
    void OnPickupHeart();
    void SetSaveAbility(std::string ability);
    // Called by name from animation clips: the flicker stops before its time.
    void StopFlicker();

    static void Describe(engine::TypeBuilder<Player>& t);

private:
    // Called by name from animation clips: a small hop when hurt.
    void DamageJump();
    void LoadAbilities();
    void GetDamage();
    engine::Task NoDamageWhile();
    void EnterDeadZone();
    // Dies where it stands: no move, no jump, no swing and no drawn bow carry over to a revive.
    void Die();
    // A fall below the level's lowest ground by more than a screen ends like a fall into a pit.
    void CheckFallOutOfLevel();
    // The sword swings and the dash each keep the player unhurtable; so does the moment after a hit. The last
    // of them to end makes it vulnerable again.
    void BeginGuard();
    void EndGuard();
    // Where the arrow leaves the bow.
    engine::Vec2 ShotOrigin() const;

    void CalculateVelocity(float dt);
    void UpdateFlicker(float dt);
    void SpawnDust(float dt);
    void HandleWallslide(float dt);
    void UpdateBowDraw(float dt);
    void UpdateAnimator();
    void Flip();

    bool againstCeiling_ = false;  // the latest move bumped a ceiling
    int guards_ = 0;               // swings, dashes and hurt moments now keeping the player unhurtable
    int swing_ = 0;                // counts light swings: a swing's end clears only its own
    bool fallLimitKnown_ = false;
    float fallLimitY_ = 0;         // below this height the player has fallen out of the level
};

}  // namespace game
