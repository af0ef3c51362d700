#pragma once

namespace game {

// Registers the enemies and their projectiles by name for scenes and templates.
void RegisterEnemies();

}  // namespace game
