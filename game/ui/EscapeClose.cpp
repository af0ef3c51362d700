/*
 * Keeps one static list of the enabled panels, newest last, and lets only the last one answer the
 * press. OnEnable appends, OnDisable removes, and Update hides the panel's object after noting the
 * frame and world in which the press was spent.
 */
#include "game/ui/EscapeClose.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/ui/ControlsMenu.h"

namespace game {

namespace {
// A dead or inactive entry left at the back would keep the panels beneath it from closing.
void DropDead(std::vector<engine::Ref<EscapeClose>>& panels) {
    std::erase_if(panels, [](const engine::Ref<EscapeClose>& p) { return !p || !p->isActiveAndEnabled(); });
}
}  // namespace

void EscapeClose::OnEnable() {
    DropDead(open_);
    open_.push_back(this);
    openedOnFrame_ = world().time().frameCount;
}

void EscapeClose::OnDisable() {
    std::erase_if(open_, [this](const engine::Ref<EscapeClose>& p) { return !p || p.get() == this; });
}

void EscapeClose::Update() {
    engine::World& w = world();
    if (!w.input().device().GetButtonDown("Escape") || ControlsMenu::HoldsEscape(w)) return;
    // The press that opened this panel, or one already used to close another, does not close it.
    if (openedOnFrame_ == w.time().frameCount || (usedIn_ == &w && usedOnFrame_ == w.time().frameCount)) return;
    DropDead(open_);
    if (open_.empty() || open_.back().get() != this) return;
    // Noted before the panel is hidden: hiding it takes it off the list, and a panel beneath that
    // updates later this frame would otherwise close on the same press.
    usedOnFrame_ = w.time().frameCount;
    usedIn_ = &w;
    gameObject()->SetActive(false);
}

bool EscapeClose::HoldsEscape(const engine::World& world) {
    DropDead(open_);
    return ControlsMenu::HoldsEscape(world) || !open_.empty() || (usedIn_ == &world && usedOnFrame_ == world.time().frameCount);
}

}  // namespace game
