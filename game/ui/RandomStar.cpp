#include "game/ui/RandomStar.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"

namespace game {

void RandomStar::Start() {
    animator_ = GetComponent<engine::Animator>();
    InvokeRepeating("Shine", 1, 2);
}

void RandomStar::Shine() {
    const engine::Vec2 at{engine::Random::Range(xRange.x, xRange.y), engine::Random::Range(yRange.x, yRange.y)};
    // Interface objects are placed by their rectangle; others by their transform.
    if (auto* rect = GetComponent<engine::RectTransform>()) rect->anchoredPosition = at;
    else gameObject()->transform.localPosition = {at.x, at.y, 0};
    if (animator_) animator_->SetTrigger("Star");
}

}  // namespace game
