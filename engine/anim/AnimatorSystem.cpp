/*
 * Keeps the list of switched-on animators and advances each one once per frame. The constructor
 * collects those already active, Add and Remove keep the list current, and AfterUpdate works on a
 * copy of it.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Reflection.h"

namespace engine {

AnimatorSystem::AnimatorSystem(World& world) : world_(world) {
    // Animators switched on before the system existed.
    for (Animator* a : world.FindObjectsOfType<Animator>())
        if (a->isActiveAndEnabled()) Add(*a);
}

void AnimatorSystem::Add(Animator& animator) {
    // A second entry would advance the same animator twice in one frame.
    if (std::none_of(animators_.begin(), animators_.end(), [&](const Ref<Animator>& r) { return r == &animator; }))
        animators_.emplace_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) {
    std::erase_if(animators_, [&](const Ref<Animator>& r) { return !r || r == &animator; });
}

void AnimatorSystem::AfterUpdate(float dt) {
    const float unscaled = world_.time().unscaledDeltaTime;
    // Events may switch animators on or off; those switched on start next frame.
    const std::vector<Ref<Animator>> round = animators_;
    for (const Ref<Animator>& ref : round) {
        Animator* a = ref.get();
        // Checked at its turn, since an animator advanced earlier in this round may have destroyed
        // or disabled this one.
        if (!a || a->DestroyPending() || !a->isActiveAndEnabled()) continue;
        a->Advance(a->unscaledTime ? unscaled : dt);
    }
    std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
}

void RegisterAnimationComponents() {
    auto& registry = TypeRegistry::Global();
    // The lookup makes repeated calls harmless.
    if (!registry.Find("Animator")) registry.Add<Animator>("Animator");
}

}  // namespace engine
