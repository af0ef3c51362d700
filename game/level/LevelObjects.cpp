/*
 * Makes a group of visual behaviours, from camera shake to level looks, available by name in the
 * global registry. Repeated calls are harmless.
 */
#include "game/level/LevelObjects.h"

#include "engine/core/Reflection.h"
#include "game/level/CameraShake.h"
#include "game/level/DeleteEffect.h"
#include "game/level/DropShadow.h"
#include "game/level/EffectDestroyer.h"
#include "game/level/Hint.h"
#include "game/level/LevelLook.h"
#include "game/level/TMP_Fader.h"

namespace game {

void RegisterLevelObjects() {
    auto& registry = engine::TypeRegistry::Global();
    // One name answers for the group: a type added below is skipped too if "CameraShake" is
    // already registered.
    if (registry.Find("CameraShake")) return;
    registry.Add<CameraShake>("CameraShake");
    registry.Add<EffectDestroyer>("EffectDestroyer");
    registry.Add<DeleteEffect>("DeleteEffect");
    registry.Add<DropShadow>("DropShadow");
    registry.Add<Hint>("Hint");
    registry.Add<SpiritPhrase>("SpiritPhrase");
    registry.Add<TMP_Fader>("TMP_Fader");
    registry.Add<LevelLook>("LevelLook");
}

}  // namespace game
