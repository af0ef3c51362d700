#pragma once
// Loads a scene by build-list name or index: bound to menu buttons (Play, Back).
#include <string>

#include "engine/core/Reflection.h"

namespace game {

class SceneButton : public engine::Behaviour {
public:
    std::string scene;

    static void Describe(engine::TypeBuilder<SceneButton>& t) {
        t.Field("scene", &SceneButton::scene).Op("Load", &SceneButton::Load).Op("Quit", &SceneButton::Quit);
    }
    void Load();
    // Leaves the game (desktop builds).
    void Quit();
};

}  // namespace game
