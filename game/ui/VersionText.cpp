/*
 * Fills the label on its own object once, on waking, and logs a warning when there is none.
 */
#include "game/ui/VersionText.h"

#include "BuildVersion.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UIText.h"

namespace game {

void VersionText::Describe(engine::TypeBuilder<VersionText>& /*t*/) {}

// The literals are joined at compile time, so both macros must be string literals.
const char* VersionText::Text() { return PLATFORMER_NAME " " PLATFORMER_VERSION; }

void VersionText::Awake() {
    if (auto* label = GetComponent<engine::UIText>()) label->SetText(Text());
    else engine::Log::Warning("VersionText on '" + gameObject()->name + "' has no label to write into");
}

}  // namespace game
