#include "game/enemies/Enemies.h"

#include "engine/core/Reflection.h"
#include "game/enemies/Crawler.h"
#include "game/enemies/Shadow.h"
#include "game/enemies/Swimmer.h"
#include "game/enemies/SwimmerBullet.h"

namespace game {

void RegisterEnemies() {
    auto& registry = engine::TypeRegistry::Global();
    if (registry.Find("Crawler")) return;
    registry.Add<Crawler>("Crawler");
    registry.Add<Shadow>("Shadow");
    registry.Add<Swimmer>("Swimmer");
    registry.Add<SwimmerBullet>("SwimmerBullet");
}

}  // namespace game
