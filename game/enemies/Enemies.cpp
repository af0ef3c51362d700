/*
 * Ties each enemy and projectile class to a name in the global type registry, then has the engine
 * register its motion components, which the orb followers need. A repeated call changes nothing.
 */
#include "game/enemies/Enemies.h"

#include "engine/core/Reflection.h"
#include "engine/motion/SeekMover.h"
#include "game/enemies/BlackOrb.h"
#include "game/enemies/BlackOrbFollower.h"
#include "game/enemies/CallistoContoller.h"
#include "game/enemies/Crawler.h"
#include "game/enemies/FollowerSpawner.h"
#include "game/enemies/Jumper.h"
#include "game/enemies/Ninja.h"
#include "game/enemies/Shadow.h"
#include "game/enemies/StrikerBullet.h"
#include "game/enemies/StrikerController.h"
#include "game/enemies/Swimmer.h"
#include "game/enemies/SwimmerBullet.h"

namespace game {

void RegisterEnemies() {
    auto& registry = engine::TypeRegistry::Global();
    // One name stands for the whole list: once Crawler is found, neither the other types nor the
    // motion components are added. Registering Crawler elsewhere beforehand would therefore skip
    // all of them.
    if (registry.Find("Crawler")) return;
    registry.Add<Crawler>("Crawler");
    registry.Add<Shadow>("Shadow");
    registry.Add<Swimmer>("Swimmer");
    registry.Add<SwimmerBullet>("SwimmerBullet");
    registry.Add<StrikerController>("StrikerController");
    registry.Add<StrikerBullet>("StrikerBullet");
    registry.Add<Ninja>("Ninja");
    registry.Add<CallistoContoller>("CallistoContoller");
    registry.Add<Jumper>("Jumper");
    registry.Add<FollowerSpawner>("FollowerSpawner");
    registry.Add<BlackOrbFollower>("BlackOrbFollower");
    registry.Add<BlackOrb>("BlackOrb");
    // The mover that steers the orb followers.
    engine::RegisterMotionComponents();
}

}  // namespace game
