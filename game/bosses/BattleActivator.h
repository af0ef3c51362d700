#pragma once
// The zone at a boss arena's mouth: the player walking in starts the boss's fight (by name, so one zone serves
// every boss), shows the boss's health bar, and switches the zone off so the fight starts once.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace game {

class BattleActivator : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> boss;    // the boss's object: its ActivateBattle is called
    engine::Ref<engine::GameObject> slider;  // the health bar's object: hidden until the fight starts

    static void Describe(engine::TypeBuilder<BattleActivator>& t);

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
