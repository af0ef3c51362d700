/*
 * Records the open state, fires the animation trigger and deactivates the blocking object.
 */
#include "game/level/KeylockedDoor.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"

namespace game {

void KeylockedDoor::Describe(engine::TypeBuilder<KeylockedDoor>& t) {
    t.Field("stopCol", &KeylockedDoor::stopCol).Op("Open", &KeylockedDoor::Open);
}

void KeylockedDoor::Start() {
    anim_ = GetComponent<engine::Animator>();
    openParameterID_ = "Open";
}

void KeylockedDoor::Open() {
    // Set when opening is requested, not when the animation ends, so the key zone sees it at once.
    open_ = true;
    if (anim_) anim_->SetTrigger(openParameterID_);
    if (stopCol) stopCol->SetActive(false);
}

}  // namespace game
