/*
 * Passes button presses on to the world: Load asks for the scene held in the field, or logs a
 * warning when it is empty, and Quit ends the run.
 */
#include "game/ui/SceneButton.h"

#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"

namespace game {

void SceneButton::Load() {
    if (scene.empty()) {
        engine::Log::Warning("SceneButton on '" + gameObject()->name + "': no scene to load");
        return;
    }
    world().scenes().LoadScene(scene);
}

void SceneButton::Quit() {
    world().Quit();
}

}  // namespace game
