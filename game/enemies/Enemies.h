#pragma once

namespace game {

// Registers the enemies by name for scenes and templates: Crawler, Shadow.
void RegisterEnemies();

}  // namespace game
