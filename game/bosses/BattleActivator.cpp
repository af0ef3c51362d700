/*
 * Holds a boss fight back until the player enters: Start hides the health bar, and the first
 * player contact sends the boss its message, shows the bar and switches the zone off.
 */
#include "game/bosses/BattleActivator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"

namespace game {

void BattleActivator::Describe(engine::TypeBuilder<BattleActivator>& t) {
    t.Field("boss", &BattleActivator::boss).Field("slider", &BattleActivator::slider);
}

void BattleActivator::Start() {
    if (slider) slider->SetActive(false);
    if (!boss) engine::Log::Error("BattleActivator '" + gameObject()->name + "': no boss to start");
}

void BattleActivator::OnTriggerEnter2D(engine::Collider2D& other) {
    // The activeSelf test ignores a further contact delivered after the zone has switched itself
    // off.
    if (!other.gameObject()->CompareTag("Player") || !gameObject()->activeSelf()) return;
    if (boss && boss->SendMessage("ActivateBattle") == 0)
        engine::Log::Error("BattleActivator '" + gameObject()->name + "': '" + boss->name +
                           "' has no fight to start (ActivateBattle)");
    if (slider) slider->SetActive(true);
    gameObject()->SetActive(false);
}

}  // namespace game
