/*
 * Holds the shared enemy rules as free functions that keep no state: whatever must last between
 * frames, such as a countdown, belongs to the caller and is passed in. A contact goes through
 * DamageSourceOf to become a source, Hurts decides whether it counts, and Die carries out the end.
 */
#include "game/enemies/EnemyRules.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "game/level/CameraShake.h"
#include "game/player/Player.h"

namespace game::enemies {

Player* FindPlayer() {
    engine::World* world = engine::World::Current();
    // Null both when no world is current and when the world has no player.
    return world ? world->FindObjectOfType<Player>() : nullptr;
}

Player* LookUpPlayer(engine::Component& self, std::string_view missingMessage) {
    if (Player* player = FindPlayer()) return player;
    if (!missingMessage.empty()) engine::Log::Info(std::string(missingMessage));
    // The caller goes on running after this, so it must check for null before using the player.
    engine::Component::Destroy(self.gameObject());
    return nullptr;
}

float PlanarDistance(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

float DistanceToPlayer(const engine::Component& self, const Player& player) {
    return PlanarDistance(self.transform().position(), player.transform().position());
}

DamageSource DamageSourceOf(const engine::Collider2D& other) {
    const engine::GameObject* object = other.gameObject();
    if (!object) return DamageSource::None;
    if (object->CompareTag(kSwordTag)) return DamageSource::Sword;
    if (object->CompareTag(kArrowTag)) return DamageSource::Arrow;
    if (object->CompareTag(kDamagerTag)) return DamageSource::Damager;
    return DamageSource::None;
}

bool Hurts(DamageSource source, SwordContact sword) {
    switch (source) {
        case DamageSource::Sword: return sword == SwordContact::Hurts;
        case DamageSource::Arrow:
        case DamageSource::Damager: return true;
        case DamageSource::None: return false;
    }
    return false;
}

void Shake(const CameraShakeSpec& shake) { CameraShake::Shake(shake.duration, shake.amplitude, shake.frequency); }

void Die(engine::Component& self, const engine::TemplateRef& effect, engine::Vec3 position, engine::Vec3 rotation,
         const std::function<void()>& afterEffect) {
    if (!effect.empty()) self.Instantiate(effect, position, rotation);
    // An empty std::function throws when called, hence the test. It runs before the destruction is
    // requested, so the enemy's fields can still be read.
    if (afterEffect) afterEffect();
    engine::Component::Destroy(self.gameObject());
}

bool CountdownDueNear(float& countdown, float frameTime, bool playerNear) {
    // Counts down whether or not the player is near. From 0.01, a frame of 0.02 gives -0.01, which
    // is due if near; exactly 0 is not yet due.
    countdown -= frameTime;
    return countdown < 0 && playerNear;
}

}  // namespace game::enemies
