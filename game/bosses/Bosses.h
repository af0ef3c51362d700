#pragma once

namespace game {

// Registers the boss fights' behaviours with the type registry (once).
void RegisterBosses();

}  // namespace game
