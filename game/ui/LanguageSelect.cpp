#include "game/ui/LanguageSelect.h"

#include "engine/core/Log.h"
#include "engine/services/Localization.h"
#include "engine/services/Services.h"

namespace game {

void LanguageSelect::SetCurrentLanguage(std::string lang) {
    engine::Localization* texts = engine::Services::localization();
    if (!texts) {
        engine::Log::Warning("LanguageSelect: no interface texts to switch to '" + lang + "'");
        return;
    }
    texts->SetLanguage(lang);  // refuses a language it has no table for, and keeps the current one
}

}  // namespace game
