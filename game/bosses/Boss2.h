#pragma once
// The water boss: she waits in her pool until the battle activator starts her fight, then her clips run the
// show: she rises, lobs shots at the player, calls a rain of drops from fixed points above the arena, and
// dives with a big splash to rise again. The code supplies what the clips call, the rain's timer, the hits
// and the health bar; the exit opens the moment she is beaten.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace engine {
class Animator;
class SpriteRenderer;
class UISlider;
}  // namespace engine

namespace game {

class BossWater;
class Player;

class Boss2 : public engine::Behaviour {
public:
    int health = 20;
    engine::Ref<BossWater> water;             // the pool's surface, which plays the splashes
    engine::Ref<Player> player;               // the shooting target (found in the scene when not set)
    engine::Ref<engine::UISlider> slider;     // the health bar
    engine::Ref<engine::GameObject> winZone;  // the level's exit zone: off until she is beaten
    engine::TemplateRef bulletPrefab;         // a lobbed shot
    engine::TemplateRef dropPrefab;           // a falling drop
    engine::Ref<engine::GameObject> spawnTransform;   // where shots appear and are aimed from
    std::vector<engine::Ref<engine::GameObject>> spawnPoints = std::vector<engine::Ref<engine::GameObject>>(14);
    float angleDG = 0;         // launch elevation of the shots, degrees
    float gravity = 10;        // gravity the aim assumes
    float fromWaterTime = 2;   // seconds from the big splash to rising again
    float hitTime = 0.1f;      // seconds she stays black after a hit
    float appearTime = 2;      // seconds from the start of the fight to her first rise
    float period = 1;          // seconds between two drops of the rain

    // Drops fall from the first 13 points only.
    static constexpr int kDropPoints = 13;

    static void Describe(engine::TypeBuilder<Boss2>& t);

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void WriteTrace(nlohmann::json& out) const override;

    // Starts the fight (the battle activator calls it by name): she rises appearTime seconds later.
    void ActivateBattle();
    void Appear();

    // Called from moments of her clips.
    void ToggleDropON();
    void ToggleDropOFF();
    void Shot();
    void WaterBigSplash();
    void WaterLittleSplash();
    // Called by name fromWaterTime seconds after the big splash.
    void fromWater();

    // Creates one drop at point i.
    void SpawnDrop(int i);

    bool raining() const { return dropping; }
    int lastDropPoint() const { return i; }
    int dropsMade() const { return dropsMade_; }
    bool isDead() const { return health <= 0; }

private:
    engine::Task AppearSequence();
    engine::Task Hit();

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::SpriteRenderer> sprite;
    bool dropping = false;
    float nextActionTime = 0;
    int i = 0;
    int hitCounter = 1;
    bool appeared = false;
    int dropsMade_ = 0;  // drops of the whole fight, for the trace
};

}  // namespace game
