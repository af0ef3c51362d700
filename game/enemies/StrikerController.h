#pragma once
// The striker: stands facing one way and throws a bomb on a fixed period, after a start delay, and, when it is
// told to, only while the player is within its range. One hit of the sword, an arrow or anything harmful kills
// it. It only falls: its patrol controller holds it on the ground.
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace engine {
class Animator;
}

namespace game {

class Player;
class PatrolController2D;

class StrikerController : public engine::Behaviour {
public:
    bool left = false;                          // faces and throws to the left
    engine::Ref<engine::GameObject> firePoint;  // where throws appear; its rotation gives their direction
    engine::TemplateRef bullet;
    engine::TemplateRef deathEffect;
    float animationLength = 0;  // seconds from the throw clip's start to the release
    float period = 2;
    float startDelay = 1;
    float soundDistance = 12;
    float shotDistance = 15;
    bool useShotDistance = false;

    static void Describe(engine::TypeBuilder<StrikerController>& t);

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void WriteTrace(nlohmann::json& out) const override;

private:
    engine::Task Shot();

    float nextActionTime = 0;  // countdown to the next throw
    float gravity = -10;
    engine::Vec2 velocity{};
    engine::Ref<PatrolController2D> controller;
    engine::Ref<engine::Animator> animator;
    engine::Ref<Player> player;
};

}  // namespace game
