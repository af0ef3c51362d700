#pragma once
// A boulder placed switched off and released by a StoneActivator: it rolls one way under gravity, rumbling and
// kicking up dust near the player, thuds on landing, goes dead (drops its harmful tag) when it comes to rest
// against a wall on the ground, and vanishes in a dead zone. Every motion, the spin included, follows the frame
// time, so it rolls alike at any frame rate and stands still while the game is paused.
#include "engine/core/Reflection.h"

namespace game {

class Player;
class PatrolController2D;

class RollingStone : public engine::Behaviour {
public:
    int direction = 1;         // 1 right, -1 left
    float speed = 5;           // units per second
    float gravity = -10;       // units per second squared
    float rotateSpeed = 60;    // degrees per second of spin while rolling
    engine::Ref<engine::GameObject> graphic;  // the child that spins
    float period = 0.5f;       // seconds between two rumbles
    float soundDistance = 8;   // the player hears and feels it within this distance
    engine::TemplateRef dustEffect;

    static void Describe(engine::TypeBuilder<RollingStone>& t);

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void WriteTrace(nlohmann::json& out) const override;
    // The thud, heard and felt near the player.
    void Hit();

    bool resting() const { return hitWall; }

private:
    bool PlayerIsNear() const;

    engine::Vec2 velocity{};
    engine::Ref<PatrolController2D> controller;
    engine::Ref<Player> player;
    float nextActionTime = 0;
    bool hitWall = false;
    int landBuffer = 0;
};

}  // namespace game
