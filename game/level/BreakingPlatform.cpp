/*
 * Runs a platform through shaking, vanishing and growing back. A player's touch starts
 * BrokePlatform, which waits, hides the solid part, sets isBroken and hands over to the recovery;
 * MakePlatform waits again and restores the part once its place is free. isBroken ties these
 * together: it blocks new cycles while the part is down and is passed to the animator every frame.
 */
#include "game/level/BreakingPlatform.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace game {

void BreakingPlatform::Describe(engine::TypeBuilder<BreakingPlatform>& t) {
    t.Field("solidPart", &BreakingPlatform::solidPart)
        .Field("timeBeforeBroke", &BreakingPlatform::timeBeforeBroke)
        .Field("timeToRecover", &BreakingPlatform::timeToRecover)
        .Field("particle", &BreakingPlatform::particle)
        .Op("BrokePlatform", &BreakingPlatform::StartBreaking)
        .Op("MakePlatform", &BreakingPlatform::StartRecovering)
        .Check(&BreakingPlatform::PartProblem);
}

std::string BreakingPlatform::PartProblem() const {
    if (!solidPart) return "no 'solidPart': the part to stand on, hidden while the platform is down";
    // Zero is allowed for either delay.
    if (timeBeforeBroke < 0 || timeToRecover < 0) return "its delays must not be negative";
    return "";
}

void BreakingPlatform::Start() { animator = GetComponent<engine::Animator>(); }

void BreakingPlatform::Update() {
    if (animator) animator->SetBool("Broken", isBroken);
}

void BreakingPlatform::OnTriggerEnter2D(engine::Collider2D& other) {
    // Every landing while it shakes starts a cycle of its own.
    if (other.gameObject()->CompareTag("Player") && !isBroken) StartBreaking();
}

engine::Task BreakingPlatform::BrokePlatform() {
    if (animator) animator->SetTrigger("Shake");
    co_await engine::WaitForSeconds{timeBeforeBroke};
    // The part is tested again after the wait, since it may have gone in the meantime.
    if (solidPart) solidPart->SetActive(false);
    isBroken = true;
    StartRecovering();
}

bool BreakingPlatform::SomeoneInTheWay() const {
    const engine::BoxCollider2D* box = solidPart ? solidPart->GetComponent<engine::BoxCollider2D>() : nullptr;
    // Without a box collider there is nothing to measure, so the place counts as free.
    if (!box) return false;
    const engine::Vec2 center = solidPart->transform.position().xy() + box->offset;
    // A 2 by 0.5 box is tested as 1.95 by 0.45, leaving 0.025 free on each side, so a body resting
    // against an edge does not hold up the recovery.
    const engine::Vec2 size = box->size - engine::Vec2{0.05f, 0.05f};  // touching its edges is not in the way
    return engine::Physics2D::OverlapBox(center, size, 0, engine::Layers::GetMask({"Player", "Enemy"})) != nullptr;
}

engine::Task BreakingPlatform::MakePlatform() {
    // timeToRecover is therefore a minimum: the test then repeats each frame, with no limit, for
    // as long as a player or enemy stays there.
    co_await engine::WaitForSeconds{timeToRecover};
    // It grows back around nobody: a body in its place would be left inside solid ground.
    while (SomeoneInTheWay()) co_await engine::NextFrame{};
    if (solidPart) solidPart->SetActive(true);
    isBroken = false;
}

}  // namespace game
