/*
 * Creates the player's visual effects from templates. The five spawn operations pick a template, a
 * spawn point and an orientation, and Spawn makes the instance or quietly does nothing when the
 * template or the point is missing. Start reports a template without a point, since Spawn itself
 * never complains. Swing, shot and sparkle share one spawn point.
 */
#include "game/player/PlayerEffects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void PlayerEffects::Describe(engine::TypeBuilder<PlayerEffects>& t) {
    t.Field("attackEffectSpawner", &PlayerEffects::attackEffectSpawner)
        .Field("attackEffect", &PlayerEffects::attackEffect)
        .Field("shotEffect", &PlayerEffects::shotEffect)
        .Field("jumpEffectSpawner", &PlayerEffects::jumpEffectSpawner)
        .Field("jumpEffect", &PlayerEffects::jumpEffect)
        .Field("sparkleEffect", &PlayerEffects::sparkleEffect)
        .Field("WallslideJumpEffect", &PlayerEffects::WallslideJumpEffect)
        .Field("WallslideJumpEffectSpawner", &PlayerEffects::WallslideJumpEffectSpawner)
        .Field("effectsEnabled", &PlayerEffects::effectsEnabled)
        .Op("SpawnAttackEffect", &PlayerEffects::SpawnAttackEffect)
        .Op("SpawnShotEffect", &PlayerEffects::SpawnShotEffect)
        .Op("SpawnJumpEffect", &PlayerEffects::SpawnJumpEffect)
        .Op("SpawnWallslideJumpEffect", &PlayerEffects::SpawnWallslideJumpEffect)
        .Op("SpawnSparkleEffect", &PlayerEffects::SpawnSparkleEffect);
}

void PlayerEffects::Start() {
    // Said once here rather than on every landing.
    auto check = [&](const engine::TemplateRef& effect, const engine::Ref<engine::GameObject>& at, const char* what) {
        // An unset template passes without a warning, because that effect is just not wanted; only
        // a template with nowhere to appear is reported.
        if (!effect.empty() && !at)
            engine::Log::Warning("PlayerEffects on '" + gameObject()->name + "': " + what + " has no spawn point");
    };
    check(attackEffect, attackEffectSpawner, "attackEffect");
    check(shotEffect, attackEffectSpawner, "shotEffect");
    check(sparkleEffect, attackEffectSpawner, "sparkleEffect");
    check(jumpEffect, jumpEffectSpawner, "jumpEffect");
    check(WallslideJumpEffect, WallslideJumpEffectSpawner, "WallslideJumpEffect");
}

void PlayerEffects::Spawn(const engine::TemplateRef& effect, const engine::Ref<engine::GameObject>& at,
                          bool withRotation, bool facing) {
    if (effect.empty() || !at) return;
    const engine::Transform& spawner = at->transform;
    // Without rotation the angles are zero, so the effect ignores how the spawner is turned.
    engine::Vec3 rotation = withRotation ? spawner.eulerAngles() : engine::Vec3{};
    // The player faces left by a mirrored scale, which a rotation does not carry: the swing and shot effects,
    // drawn towards +x, get the half turn about the vertical axis that mirrors them the same way.
    if (facing && spawner.lossyScale().x < 0) rotation.y += 180;
    // For a spawner at angles (0, 0, 30) with an x scale of -1, a swing is created at (0, 180,
    // 30), while an effect that does not ask for facing keeps (0, 0, 30).
    Instantiate(effect, spawner.position(), rotation);
}

void PlayerEffects::SpawnAttackEffect() {
    if (effectsEnabled) Spawn(attackEffect, attackEffectSpawner, true, true);
}

// Player::ShotOrigin starts the arrow at this same spawner, so moving it moves both the effect and
// the arrow.
void PlayerEffects::SpawnShotEffect() {
    if (effectsEnabled) Spawn(shotEffect, attackEffectSpawner, true, true);
}

// Facing stays at its default of false, so a mirrored player gets no half turn here.
void PlayerEffects::SpawnJumpEffect() { Spawn(jumpEffect, jumpEffectSpawner, true); }

void PlayerEffects::SpawnWallslideJumpEffect() { Spawn(WallslideJumpEffect, WallslideJumpEffectSpawner, true); }

void PlayerEffects::SpawnSparkleEffect() { Spawn(sparkleEffect, attackEffectSpawner, false); }

}  // namespace game
