/*
 * Launches a projectile once and then watches for its end. Start sets the velocity and schedules
 * the removal. Update casts a short ray from the tip each frame until it meets level geometry;
 * stopped_ then ends the probing and a removal after the short fade time is requested.
 */
#include "game/player/ArrowScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace game {

namespace {
constexpr float kLifetime = 2;     // seconds in flight at most
constexpr float kProbeLength = 0.1f;
constexpr float kFadeTime = 0.3f;  // the "hit" animation's time before the projectile goes
}  // namespace

void ArrowScript::Describe(engine::TypeBuilder<ArrowScript>& t) {
    t.Field("whatIsSolid", &ArrowScript::whatIsSolid)
        .Field("solidPart", &ArrowScript::solidPart)
        .Field("speed", &ArrowScript::speed)
        .Field("rb", &ArrowScript::rb)
        .Field("animator", &ArrowScript::animator);
}

void ArrowScript::Start() {
    if (!animator) animator = GetComponent<engine::Animator>();
    if (rb) rb->velocity = transform().right().xy() * speed;
    else engine::Log::Warning("ArrowScript on '" + gameObject()->name + "': no rb set; it cannot fly");
    // Scheduled even without a body, so a projectile that cannot fly still goes.
    Destroy(gameObject(), kLifetime);
}

void ArrowScript::Update() {
    // Without a solidPart there is no probe, and only the lifetime ends the flight.
    if (stopped_ || !solidPart) return;
    const engine::Vec2 tip = solidPart->transform.position().xy();
    const engine::RaycastHit2D found =
        engine::Physics2D::Raycast(tip, transform().up().xy(), kProbeLength, whatIsSolid);
    if (!found) return;
    const engine::GameObject& struck = *found.collider->gameObject();
    // Another tag leaves stopped_ false, so the probe runs again next frame.
    if (struck.CompareTag("Player") || !struck.CompareTag("Foreground")) return;
    // Once: the projectile stays where it struck while its "hit" animation plays.
    stopped_ = true;
    if (rb) rb->Sleep();
    if (animator) animator->SetTrigger("hit");
    Destroy(gameObject(), kFadeTime);
}

}  // namespace game
