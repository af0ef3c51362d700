/*
 * Restores the stored language when attached and writes later switches back to the store.
 */
#include "engine/services/LanguagePreference.h"

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

namespace engine {

Localization::ListenerId LanguagePreference::Attach(Localization& localization, KeyValueStore& store,
                                                    std::string_view fallback) {
    bool applied = false;
    if (store.HasKey(kKey)) {
        const auto stored = Localization::DecodeLanguageName(store.GetInt(kKey));
        if (!stored) Log::Warning("localization: the stored language is not readable; using \"" + std::string(fallback) + "\"");
        // Also false when SetLanguage refuses the stored name, which then leads to the fallback.
        applied = stored && localization.SetLanguage(*stored);
    }
    if (!applied) localization.SetLanguage(fallback);

    // Added last, so this listener does not write back the switches above: using the fallback
    // leaves the stored value as it was.
    return localization.AddListener([&store](const std::string& language) {
        if (const auto code = Localization::EncodeLanguageName(language)) store.SetInt(kKey, *code);
    });
}

}  // namespace engine
