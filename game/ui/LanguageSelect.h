#pragma once
// One button per interface language: makes the language named ("en", "fr") the current one; every localised
// text follows, and the choice is kept for the next start.
#include <string>

#include "engine/core/Reflection.h"

namespace game {

class LanguageSelect : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<LanguageSelect>& t) {
        t.Op("SetCurrentLanguage", &LanguageSelect::SetCurrentLanguage);
    }
    void SetCurrentLanguage(std::string lang);
};

}  // namespace game
