#include "game/level/Door.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "game/flow/GameManager.h"

namespace game {

void Door::Describe(engine::TypeBuilder<Door>& t) { t.Field("stopCol", &Door::stopCol).Op("Open", &Door::Open); }

void Door::Start() {
    anim_ = GetComponent<engine::Animator>();
    if (gameObject()->name == kExitDoorName) GameManager::RegisterDoor(this);
}

void Door::Open() {
    if (anim_) anim_->SetTrigger("Open");
    if (!stopCol) return;
    for (const auto& c : stopCol->components())
        if (c->TypeName() == "BoxCollider2D") c->SetEnabled(false);
}

}  // namespace game
