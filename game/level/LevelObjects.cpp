#include "game/level/LevelObjects.h"

#include "engine/core/Reflection.h"
#include "game/level/CameraShake.h"
#include "game/level/DeleteEffect.h"
#include "game/level/EffectDestroyer.h"

namespace game {

void RegisterLevelObjects() {
    auto& registry = engine::TypeRegistry::Global();
    if (registry.Find("CameraShake")) return;
    registry.Add<CameraShake>("CameraShake");
    registry.Add<EffectDestroyer>("EffectDestroyer");
    registry.Add<DeleteEffect>("DeleteEffect");
}

}  // namespace game
