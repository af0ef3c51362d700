#pragma once
// The jumper: moves only by hopping. On a fixed period it jumps in its current direction, turns back off walls,
// and once the player's sword has struck it, aims each hop at the player. Sword strikes reach it as Hit/LaunchHit
// calls, arrows and harmful things by contact; each knocks it back until it recovers on the ground. Killed by the
// sword it drops its loot, but only while the player still has the starting heart count. A boss jumper is drawn
// at twice the size.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace engine {
class Animator;
}

namespace game {

class Player;
class PatrolController2D;

class Jumper : public engine::Behaviour {
public:
    int health = 0;
    float period = 2;             // seconds between jump chances
    engine::Vec2 jumpVelocity{};  // x along its direction, y upward
    float gravity = -20;
    float launchPower = 0;
    float recoveryTime = 1;
    engine::TemplateRef jumpEffect;
    engine::TemplateRef deathEffect;
    float soundDistance = 20;     // the landing slap is heard nearer than this
    bool boss = false;            // drawn at twice the size
    engine::TemplateRef loot;     // dropped at a sword kill while the hearts are the starting ones; may be empty

    static void Describe(engine::TypeBuilder<Jumper>& t);

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void WriteTrace(nlohmann::json& out) const override;

    virtual void Hit(int launchDirection);
    virtual void LaunchHit(int launchDirection);
    void AnimationUpdater();
    void SpawnLoot();

    bool isChasing() const { return chasing; }
    bool isRecovering() const { return recovering; }
    int facing() const { return direction; }
    engine::Vec2 currentVelocity() const { return velocity; }

    static constexpr int kStartingMaxHealth = 3;

private:
    enum class Strike { Sword, Contact };
    void TakeHit(int damage, float liftDivisor, float pushFactor, const char* trigger, int direction, Strike strike);

    engine::Ref<Player> player;
    bool chasing = false;
    engine::Ref<PatrolController2D> controller;
    engine::Ref<engine::Animator> animator;
    float launch = 1;
    engine::Vec2 velocity{};
    float recoveryCounter = 0;
    bool recovering = false;
    int direction = 1;
    float nextActionTime = 0;  // on its own clock: the time of its next jump chance
    int jumpBuffer = 0;        // 1 once the current landing has been handled
    // Its own clock, from its first frame: the rhythm is the same in every level however long the game has run.
    double clock = 0;
    bool landedOnce = false;
};

}  // namespace game
