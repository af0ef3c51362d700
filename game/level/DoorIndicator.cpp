/*
 * Subscribes one handler to all its switches at start, counts their notices there and passes the
 * count on to the door and the animator.
 */
#include "game/level/DoorIndicator.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "game/level/Door.h"
#include "game/level/LittleSwitch.h"

namespace game {

namespace {
constexpr int kSwitchesToOpen = 3;
}

void DoorIndicator::Describe(engine::TypeBuilder<DoorIndicator>& t) {
    t.Field("door", &DoorIndicator::door).Field("switches", &DoorIndicator::switches);
}

void DoorIndicator::Start() {
    animator_ = GetComponent<engine::Animator>();
    for (const engine::Ref<LittleSwitch>& s : switches)
        if (s) s->SubscribeRecievedHit(this, [this] { LittleSwitch_recievedHit(); });
}

void DoorIndicator::OnDestroy() {
    // The callbacks hold `this`, so they must not outlive this object.
    for (const engine::Ref<LittleSwitch>& s : switches)
        if (s) s->UnsubscribeRecievedHit(this);
}

void DoorIndicator::LittleSwitch_recievedHit() {
    ++currentIndicator_;
    // Tested for equality so the door opens once: a fourth notice sets "active" to 4 but leaves
    // the door alone.
    if (currentIndicator_ == kSwitchesToOpen && door) door->Open();
    if (animator_) animator_->SetInteger("active", currentIndicator_);
}

}  // namespace game
