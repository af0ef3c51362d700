#pragma once
// The player's effect spawners: each operation creates one effect from its template at its spawn point.
// Movement spawns the landing and running dust and the wall-leap puff; the attacks spawn the swing, shot and
// sparkle effects. An effect whose template is not set is simply not made.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace game {

class PlayerEffects : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> attackEffectSpawner;
    engine::TemplateRef attackEffect;
    engine::TemplateRef shotEffect;
    engine::Ref<engine::GameObject> jumpEffectSpawner;
    engine::TemplateRef jumpEffect;
    engine::TemplateRef sparkleEffect;
    engine::TemplateRef WallslideJumpEffect;
    engine::Ref<engine::GameObject> WallslideJumpEffectSpawner;
    bool effectsEnabled = true;  // off: no swing or shot effects (the dust and puffs always show)

    void Start() override;

    void SpawnAttackEffect();
    void SpawnShotEffect();
    void SpawnJumpEffect();
    void SpawnWallslideJumpEffect();
    void SpawnSparkleEffect();

    static void Describe(engine::TypeBuilder<PlayerEffects>& t);

private:
    // `facing`: the effect is drawn towards +x and turns to the side the player faces.
    void Spawn(const engine::TemplateRef& effect, const engine::Ref<engine::GameObject>& at, bool withRotation,
               bool facing = false);
};

}  // namespace game
