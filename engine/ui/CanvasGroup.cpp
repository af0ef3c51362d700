/*
 * Combines the canvas groups on an object and its ancestors into one Effect. Apply folds the
 * groups of a single object into what it inherits, and Of repeats that from the root down to the
 * object. Code that already walks the hierarchy downwards can pass each parent's result to Apply
 * itself.
 */
#include "engine/ui/CanvasGroup.h"

#include <typeinfo>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups)
        .Op("SetAlpha", &CanvasGroup::SetAlpha)
        .Op("SetInteractable", &CanvasGroup::SetInteractable)
        .Op("SetBlocksRaycasts", &CanvasGroup::SetBlocksRaycasts);
}

CanvasGroup::Effect CanvasGroup::Apply(Effect inherited, const GameObject& object) {
    // The layout asks this of every UI object on every event: an exact type test (the class is final) is
    // much cheaper than a cast.
    for (const auto& c : object.components()) {
        const Component& component = *c;
        if (typeid(component) != typeid(CanvasGroup)) continue;
        auto* group = static_cast<const CanvasGroup*>(c.get());
        if (!group->enabled() || group->DestroyPending()) continue;
        // Must come before the group's own settings are added: under a parent at alpha 0.5 a group
        // at 0.8 gives 0.4, or 0.8 when it ignores its parents.
        if (group->ignoreParentGroups) inherited = {};
        inherited.alpha *= math::Clamp01(group->alpha);
        inherited.interactable = inherited.interactable && group->interactable;
        inherited.blocksRaycasts = inherited.blocksRaycasts && group->blocksRaycasts;
    }
    return inherited;
}

CanvasGroup::Effect CanvasGroup::Of(const GameObject& object) {
    std::vector<const GameObject*> chain;
    for (const Transform* t = &object.transform; t; t = t->parent()) chain.push_back(t->gameObject());
    Effect effect;
    // Reversed, since the chain was gathered from the object upwards.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) effect = Apply(effect, **it);
    return effect;
}

}  // namespace engine
