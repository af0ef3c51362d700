/*
 * Rolls a stone along one direction until it meets a wall, with thuds, camera shakes and dust
 * while the player is near. Update moves by the velocity of the frame before, then uses the fresh
 * collision result to handle the wall, the landing and the periodic rumble in turn. The flags
 * hitWall and landBuffer turn lasting contact into single events.
 */
#include "game/enemies/RollingStone.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "game/audio/AudioManager.h"
#include "game/enemies/EnemyRules.h"
#include "game/level/CameraShake.h"
#include "game/movement/PatrolController2D.h"
#include "game/player/Player.h"

namespace game {

void RollingStone::Describe(engine::TypeBuilder<RollingStone>& t) {
    t.Field("direction", &RollingStone::direction)
        .Field("speed", &RollingStone::speed)
        .Field("gravity", &RollingStone::gravity)
        .Field("rotateSpeed", &RollingStone::rotateSpeed)
        .Field("graphic", &RollingStone::graphic)
        .Field("period", &RollingStone::period)
        .Field("soundDistance", &RollingStone::soundDistance)
        .Field("dustEffect", &RollingStone::dustEffect)
        .Op("Hit", &RollingStone::Hit);
}

void RollingStone::Start() {
    controller = GetComponent<PatrolController2D>();
    player = enemies::FindPlayer();
}

bool RollingStone::PlayerIsNear() const {
    // Also false when Start found no player; the stone then still rolls, but without thuds, shakes
    // or dust.
    return player && enemies::IsCloserThan(enemies::DistanceToPlayer(*this, *player), soundDistance);
}

void RollingStone::Update() {
    if (!controller) return;
    const float dt = world().time().deltaTime;
    controller->Move(velocity * dt);
    velocity.y += gravity * dt;

    const auto& collision = controller->collision;
    if (collision.left || collision.right) {
        if (!hitWall && collision.below) {
            Hit();
            gameObject()->tag = "Untagged";  // at rest it no longer hurts
            if (auto* animator = graphic ? graphic->GetComponent<engine::Animator>() : nullptr)
                animator->SetBool("Resting", true);  // its rune goes dark
        }
        // Update never clears this, so the resting step runs at most once and the rumble below
        // stays off after the first wall contact.
        hitWall = true;
    } else {
        velocity.x = speed * static_cast<float>(direction);
        // The minus sign ties the spin to the travel: moving toward +x lowers the angle, moving
        // toward -x raises it.
        if (graphic) graphic->transform.localEulerAngles.z -= rotateSpeed * static_cast<float>(direction) * dt;
    }

    if (!collision.below) {
        landBuffer = 0;
    } else if (landBuffer <= 0) {
        // Marks this landing as handled, so lying on the ground gives one thud and not one per
        // frame; leaving the ground arms it again.
        landBuffer = 1;
        Hit();
    }
    // On the ground the fall starts again from rest, pressed down just enough to feel the ground next frame.
    if (collision.below) velocity.y = gravity * dt;

    nextActionTime -= dt;
    // The countdown runs on below zero while the player is away, so the rumble starts on the first
    // frame the player is near and then repeats once per period.
    if (nextActionTime < 0 && !hitWall && PlayerIsNear()) {
        CameraShake::Shake(0.06f, 2, 4);
        const engine::Vec3 at = transform().position();
        if (!dustEffect.empty()) Instantiate(dustEffect, {at.x - 0.75f, at.y - 1.75f, 0}, transform().localEulerAngles);
        nextActionTime = period;
    }
}

void RollingStone::Hit() {
    if (!PlayerIsNear()) return;
    AudioManager::PlayMediumHitSound();
    CameraShake::Shake(0.15f, 7, 3.5f);
}

void RollingStone::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject()->CompareTag("DeadZone")) Destroy(gameObject());
}

void RollingStone::WriteTrace(nlohmann::json& out) const {
    out["vx"] = velocity.x;
    out["vy"] = velocity.y;
}

}  // namespace game
