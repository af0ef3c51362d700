/*
 * Applies an on or off state to the solid part, by activating or deactivating it, and to the
 * animator.
 */
#include "game/level/SwitchPlatform.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "game/level/Lever.h"

namespace game {

void SwitchPlatform::Describe(engine::TypeBuilder<SwitchPlatform>& t) {
    t.Field("lever", &SwitchPlatform::lever)
        .Field("solidPart", &SwitchPlatform::solidPart)
        .Op("Switch", &SwitchPlatform::Switch);
}

void SwitchPlatform::Switch(bool state) {
    // The flag records that the lookup was made, not that it succeeded, so a platform without an
    // animator searches once.
    if (!haveAnimator_) {
        animator_ = GetComponent<engine::Animator>();
        haveAnimator_ = true;
    }
    if (solidPart) solidPart->SetActive(state);
    if (animator_) animator_->SetBool("On", state);
}

}  // namespace game
