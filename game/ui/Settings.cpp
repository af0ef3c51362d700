/*
 * Connects the menu and settings components to the engine: RegisterSettings puts the behaviour
 * types into the global registry, and InstallSettings hands a world to GameSettings.
 */
#include "game/ui/Settings.h"

#include "engine/core/Reflection.h"
#include "game/ui/AdjustControls.h"
#include "game/ui/ColorFilter.h"
#include "game/ui/ControlsMenu.h"
#include "game/ui/DragObject.h"
#include "game/ui/EscapeBack.h"
#include "game/ui/EscapeClose.h"
#include "game/ui/FPSLimiter.h"
#include "game/ui/GameSettings.h"
#include "game/ui/LanguageSelect.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/RateWindow.h"
#include "game/ui/SettingsUI.h"
#include "game/ui/switchUI.h"

namespace game {

// The strings are the names the registry knows the types by, independent of the C++ class names. A
// class can be renamed without touching its string, but a changed string breaks whatever still
// asks for the old one.
void RegisterSettings() {
    auto& types = engine::TypeRegistry::Global();
    types.Add<PauseMenu>("PauseMenu");
    types.Add<EscapeClose>("EscapeClose");
    types.Add<EscapeBack>("EscapeBack");
    types.Add<SettingsUI>("SettingsUI");
    types.Add<switchUI>("switchUI");
    types.Add<ColorFilter>("ColorFilter");
    types.Add<FPSLimiter>("FPSLimiter");
    types.Add<LanguageSelect>("LanguageSelect");
    types.Add<RateWindow>("RateWindow");
    types.Add<AdjustControls>("AdjustControls");
    types.Add<DragObject>("DragObject");
    types.Add<ControlsMenu>("ControlsMenu");
}

void InstallSettings(engine::World& world) { GameSettings::Install(world); }

}  // namespace game
