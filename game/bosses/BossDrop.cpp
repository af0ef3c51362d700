#include "game/bosses/BossDrop.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"

namespace game {

namespace {
constexpr float kProbeDrop = 0.5f;    // the ground probe starts this far below the drop
constexpr float kProbeLength = 0.1f;  // and reaches this much further down
}  // namespace

void BossDrop::Describe(engine::TypeBuilder<BossDrop>& t) {
    t.Field("speed", &BossDrop::speed).Field("layerMask", &BossDrop::layerMask).Op("DestroyObject", &BossDrop::DestroyObject);
}

void BossDrop::Start() { animator = GetComponent<engine::Animator>(); }

void BossDrop::Update() {
    const engine::Vec2 probe = transform().position().xy() - engine::Vec2{0, kProbeDrop};
    if (splashed_ || engine::Physics2D::Raycast(probe, {0, -1}, kProbeLength, layerMask)) {
        // On the ground: it splashes where it is (the trigger is set again each frame, as it stays down).
        splashed_ = true;
        if (animator) animator->SetTrigger("splash");
        return;
    }
    transform().Translate({0, speed * world().time().deltaTime, 0});
}

void BossDrop::DestroyObject() { Destroy(gameObject()); }

}  // namespace game
