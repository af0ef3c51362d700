/*
 * Opens on request by firing the animator's trigger and disabling the blocker's box collider;
 * either may be absent.
 */
#include "game/level/Door.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/flow/GameManager.h"

namespace game {

void Door::Describe(engine::TypeBuilder<Door>& t) { t.Field("stopCol", &Door::stopCol).Op("Open", &Door::Open); }

void Door::Start() {
    anim_ = GetComponent<engine::Animator>();
    // The exact object name decides: doors named otherwise are not registered here and wait for
    // another caller of Open.
    if (gameObject()->name == kExitDoorName) GameManager::RegisterDoor(this);
}

void Door::Open() {
    if (anim_) anim_->SetTrigger("Open");
    if (!stopCol) return;
    if (auto* box = stopCol->GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
}

}  // namespace game
