/*
 * Asks at start for its own object to be destroyed once `timeToDestroy` seconds have passed.
 */
#include "game/level/EffectDestroyer.h"

#include "engine/core/GameObject.h"

namespace game {

void EffectDestroyer::Describe(engine::TypeBuilder<EffectDestroyer>& t) {
    t.Field("timeToDestroy", &EffectDestroyer::timeToDestroy);
}

void EffectDestroyer::Start() { Destroy(gameObject(), timeToDestroy); }

}  // namespace game
