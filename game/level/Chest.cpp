/*
 * Switches the lights off at start, then compares them with the orb count on every frame.
 */
#include "game/level/Chest.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/flow/GameManager.h"

namespace game {

void Chest::Describe(engine::TypeBuilder<Chest>& t) { t.Field("inds", &Chest::inds); }

void Chest::Start() {
    for (const auto& light : inds)
        if (light) light->SetActive(false);
}

void Chest::Update() {
    // Clamped to the list: with 5 lights, a count of -1 lights none and 7 lights all five.
    const size_t lit = std::min(static_cast<size_t>(std::max(GameManager::getOrbsCount(), 0)), inds.size());
    for (size_t i = 0; i < lit; ++i)
        if (inds[i] && !inds[i]->activeSelf()) inds[i]->SetActive(true);
}

}  // namespace game
