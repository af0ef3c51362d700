/*
 * Schedules the removal of its own object at start, `time` seconds ahead.
 */
#include "game/level/DeleteEffect.h"

#include "engine/core/GameObject.h"

namespace game {

void DeleteEffect::Describe(engine::TypeBuilder<DeleteEffect>& t) { t.Field("time", &DeleteEffect::time); }

void DeleteEffect::Start() { Destroy(gameObject(), time); }

}  // namespace game
