#pragma once

namespace game {

// Registers the level's small visual services by name: CameraShake, EffectDestroyer, DeleteEffect, DropShadow.
void RegisterLevelObjects();

}  // namespace game
