#pragma once
// Keeps the player's language between runs: the store holds it under "language" as the integer of
// Localization::EncodeLanguageName, since the store keeps numbers only.
#include <string_view>

#include "engine/services/Localization.h"

namespace engine {

class KeyValueStore;

class LanguagePreference {
public:
    static constexpr const char* kKey = "language";

    // Switches to the stored language, or to `fallback` when none is stored or its table is gone, then stores every
    // later switch. The store must outlive the listener: remove it with localization.RemoveListener(id).
    static Localization::ListenerId Attach(Localization& localization, KeyValueStore& store, std::string_view fallback);
};

}  // namespace engine
