#pragma once
// The cover over the second chapter's page, with the offer to buy it: gone once "chapter2" is owned.
#include "engine/core/Reflection.h"

namespace game {

class BuyChapter : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<BuyChapter>& t) { t.Op("RemoveWindow", &BuyChapter::RemoveWindow); }
    void Start() override { RemoveWindow(); }
    // Uncovers the chapter when it is owned (bound after the cover's buy button, so a purchase opens it at once).
    void RemoveWindow();
};

}  // namespace game
