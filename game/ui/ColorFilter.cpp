/*
 * Keeps a single colour filter alive across scenes and remembers in the store whether it is on.
 * The first object to wake claims the shared instance and restores the saved state; the static
 * calls act on that instance, and without one they change nothing and report the filter as off.
 */
#include "game/ui/ColorFilter.h"

#include "engine/core/World.h"
#include "engine/services/Services.h"
#include "game/flow/SaveKeys.h"

namespace game {

void ColorFilter::Describe(engine::TypeBuilder<ColorFilter>& t) {
    t.Field("filter", &ColorFilter::filter).Op("SwitchActive", &ColorFilter::SwitchActive);
}

void ColorFilter::Awake() {
    if (instance && instance.get() != this) {
        // A later copy removes itself and returns before it touches the shared instance or the
        // store.
        Destroy(gameObject());
        return;
    }
    instance = this;
    world().DontDestroyOnLoad(gameObject());
    isAcitve = engine::Services::Store().GetInt(keys::kColorFilter, 0) == 1;
    Apply();
}

void ColorFilter::SwitchActive() { Show(!Shown()); }

void ColorFilter::Show(bool shown) {
    ColorFilter* live = instance.get();
    if (!live) return;
    live->isAcitve = shown;
    engine::Services::Store().SetInt(keys::kColorFilter, shown ? 1 : 0);
    live->Apply();
}

bool ColorFilter::Shown() { return instance && instance->isAcitve; }

void ColorFilter::Apply() {
    // With no separate picture assigned, the filter's own object is what gets switched on and off.
    engine::GameObject* picture = filter ? filter.get() : gameObject();
    picture->SetActive(isAcitve);
}

}  // namespace game
