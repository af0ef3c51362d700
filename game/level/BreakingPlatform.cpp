#include "game/level/BreakingPlatform.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"

namespace game {

void BreakingPlatform::Describe(engine::TypeBuilder<BreakingPlatform>& t) {
    t.Field("solidPart", &BreakingPlatform::solidPart)
        .Field("timeBeforeBroke", &BreakingPlatform::timeBeforeBroke)
        .Field("timeToRecover", &BreakingPlatform::timeToRecover)
        .Field("particle", &BreakingPlatform::particle)
        .Check(&BreakingPlatform::PartProblem);
}

std::string BreakingPlatform::PartProblem() const {
    if (!solidPart) return "no 'solidPart': the part to stand on, hidden while the platform is down";
    if (timeBeforeBroke < 0 || timeToRecover < 0) return "its delays must not be negative";
    return "";
}

void BreakingPlatform::Start() { animator = GetComponent<engine::Animator>(); }

void BreakingPlatform::Update() {
    if (animator) animator->SetBool("Broken", isBroken);
}

void BreakingPlatform::OnTriggerEnter2D(engine::Collider2D& other) {
    // Every landing while it shakes starts a cycle of its own.
    if (other.gameObject()->CompareTag("Player") && !isBroken) StartCoroutine(BrokePlatform());
}

engine::Task BreakingPlatform::BrokePlatform() {
    if (animator) animator->SetTrigger("Shake");
    co_await engine::WaitForSeconds{timeBeforeBroke};
    if (solidPart) solidPart->SetActive(false);
    isBroken = true;
    StartCoroutine(MakePlatform());
}

engine::Task BreakingPlatform::MakePlatform() {
    co_await engine::WaitForSeconds{timeToRecover};
    if (solidPart) solidPart->SetActive(true);
    isBroken = false;
}

}  // namespace game
