/*
 * Ties each boss behaviour to the name it is created by, in one call.
 */
#include "game/bosses/Bosses.h"

#include "engine/core/Reflection.h"
#include "game/bosses/BattleActivator.h"
#include "game/bosses/Boss2.h"
#include "game/bosses/BossDrop.h"
#include "game/bosses/BossOne.h"
#include "game/bosses/BossWater.h"
#include "game/bosses/GroundSplash.h"
#include "game/bosses/Shuriken.h"

namespace game {

void RegisterBosses() {
    auto& registry = engine::TypeRegistry::Global();
    // "BossOne" stands for the whole set: once it is found, nothing is added again, so it must
    // stay registered here.
    if (registry.Find("BossOne")) return;
    registry.Add<BossOne>("BossOne");
    registry.Add<BattleActivator>("BattleActivator");
    registry.Add<GroundSplash>("GroundSplash");
    registry.Add<Shuriken>("Shuriken");
    registry.Add<Boss2>("Boss2");
    registry.Add<BossWater>("BossWater");
    registry.Add<BossDrop>("BossDrop");
}

}  // namespace game
