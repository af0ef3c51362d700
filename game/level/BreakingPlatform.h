#pragma once
// A ledge that shakes when the player lands on it, gives way after `timeBeforeBroke` seconds and grows back
// `timeToRecover` seconds later (once nobody stands in its place). Its solid part is a child that is hidden
// while it is down.
#include "engine/core/Reflection.h"

namespace engine {
class Animator;
}

namespace game {

class BreakingPlatform : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> solidPart;  // what the player stands on
    float timeBeforeBroke = 1;
    float timeToRecover = 2;
    engine::Ref<engine::GameObject> particle;   // kept for the scene

    static void Describe(engine::TypeBuilder<BreakingPlatform>& t);
    std::string PartProblem() const;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    bool broken() const { return isBroken; }
    // The timed sequences, as calls by name ("BrokePlatform", "MakePlatform") start them.
    void StartBreaking() { StartCoroutine(BrokePlatform()); }
    void StartRecovering() { StartCoroutine(MakePlatform()); }

private:
    engine::Task BrokePlatform();
    engine::Task MakePlatform();
    bool SomeoneInTheWay() const;

    bool isBroken = false;
    engine::Ref<engine::Animator> animator;
};

}  // namespace game
