/*
 * Treats the names of the child objects as the list of available looks. The check registered in
 * Describe compares `look` with that list, and Awake activates the matching child and deactivates
 * the others.
 */
#include "game/level/LevelLook.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"

namespace game {

void LevelLook::Describe(engine::TypeBuilder<LevelLook>& t) {
    t.Field("look", &LevelLook::look).Check(&LevelLook::LookProblem);
}

std::vector<std::string> LevelLook::Looks() const {
    std::vector<std::string> names;
    for (const engine::Transform* child : gameObject()->transform.children()) names.push_back(child->gameObject()->name);
    return names;
}

std::string LevelLook::LookProblem() const {
    const std::vector<std::string> looks = Looks();
    for (const std::string& name : looks)
        if (name == look) return "";
    std::string known;
    // The separator goes before each name except the first: "meadow" and "caves" become "meadow,
    // caves".
    for (const std::string& name : looks) known += (known.empty() ? "" : ", ") + name;
    return "unknown look '" + engine::Excerpt(look) + "' (the looks are " + (known.empty() ? "none" : known) + ")";
}

void LevelLook::Awake() {
    // A copy: switching a look on wakes its objects, and some of them leave for the root (the music).
    const std::vector<engine::Transform*> children = gameObject()->transform.children();
    for (engine::Transform* child : children) {
        engine::GameObject* part = child->gameObject();
        // The comparison is exact, including case, as in LookProblem, so a look that passes the
        // check finds its child here.
        part->SetActive(part->name == look);
    }
}

}  // namespace game
