/*
 * Moves the shuriken a step each frame until it sits on its destination, then plays the hit and
 * schedules its removal once.
 */
#include "game/bosses/Shuriken.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace game {

namespace {
constexpr float kHitShowTime = 0.5f;  // seconds the hit plays where it landed
}

void Shuriken::Describe(engine::TypeBuilder<Shuriken>& t) {
    t.Field("destination", &Shuriken::destination).Field("speed", &Shuriken::speed);
}

void Shuriken::Start() { animator = GetComponent<engine::Animator>(); }

void Shuriken::Update() {
    engine::Transform& body = transform();
    const engine::Vec3 here = body.position();
    // A squared length, so the limit is 0.00001 units.
    if (!arrived_ && (here.xy() - destination).SqrLength() < 1e-10f) {
        arrived_ = true;
        if (animator) animator->SetBool("Hit", true);
        Destroy(gameObject(), kHitShowTime);
    }
    // Straight toward (destination, 0), never past it.
    const engine::Vec3 toTarget = engine::Vec3{destination.x, destination.y, 0} - here;
    const float distance = toTarget.Length();
    const float step = speed * world().time().deltaTime;
    // At speed 20 and a 0.02 s frame the step is 0.4: from 1 unit away it covers 40% of the way,
    // from 0.3 it lands exactly.
    body.SetPosition(distance <= step || distance < 1e-9f ? here + toTarget : here + toTarget * (step / distance));
}

}  // namespace game
