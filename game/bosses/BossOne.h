#pragma once
// The first boss: a scripted fight in an arena. Once the battle activator starts it, the boss runs a fixed
// attack cycle of timed sequences (shot, jump, fall with a ground splash, recovery, pull), setting the
// triggers its animation answers. Its clips do the rest: they move it (its leap to the arena's middle and
// its way back), call back to throw shuriken volleys and play its sounds, and end its death with FinishFight.
// Every sword strike, arrow or harmful contact costs it one point, flashes it black and lowers its bar.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace engine {
class Animator;
class AudioSourceComponent;
class SpriteRenderer;
class UISlider;
}  // namespace engine

namespace game {

class GroundSplash;

class BossOne : public engine::Behaviour {
public:
    int health = 20;
    engine::Ref<GroundSplash> ground;      // the arena floor that plays the ground splash
    engine::Ref<engine::UISlider> slider;  // the health bar
    engine::Ref<engine::GameObject> winZone;  // the level's exit zone: off until the fight is won
    engine::TemplateRef shurikens;         // a volley, created where the template places it
    float jumpTime = 1;                    // seconds from the end of the shot to the fall
    float recoveryTime = 3;                // seconds the boss kneels after landing
    float pullTime = 2;                    // seconds of the pull
    float hitTime = 0.5f;                  // seconds it stays black after a hit
    float restartTime = 1;                 // seconds before each cycle
    engine::Ref<engine::AudioSourceComponent> shotSound;  // shot and, an octave down, pull
    engine::Ref<engine::AudioSourceComponent> swordHitSound;
    engine::Ref<engine::AudioSourceComponent> fallHitSound;
    engine::Ref<engine::AudioSourceComponent> jumpSound;

    static void Describe(engine::TypeBuilder<BossOne>& t);

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void WriteTrace(nlohmann::json& out) const override;

    // Starts the fight's first cycle; the battle activator calls it by name.
    void ActivateBattle();

    // Called from moments of the boss's clips.
    void ThrowShurikens();
    void FinishFight();
    void PlayFallHitSound();
    void PlayShotSound();
    void PlayPullSound();
    void PlaySwordHitSound();
    void PlayJumpSound(float pitch);

    bool isDead() const { return health <= 0; }

private:
    engine::Task ActivateBattleSequence();
    engine::Task Shot();
    engine::Task Jump();
    engine::Task JumpCenter();
    engine::Task Pull();
    engine::Task Hit();
    void OpenExit();

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::SpriteRenderer> sprite;
};

}  // namespace game
