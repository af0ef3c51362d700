#pragma once
// Buttons that buy by naming the ability themselves, at the shop's listed price.
#include <string>

#include "engine/core/Reflection.h"

namespace game {

class AbilityShop : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<AbilityShop>& t) {
        t.Op("BuyExtraHeart", &AbilityShop::BuyExtraHeart).Op("BuyItem", &AbilityShop::BuyItemNamed);
    }
    // One more heart container, up to the game's maximum.
    void BuyExtraHeart();
    // Buys the ability stored under `ability` when `cost` is its listed price; a button whose cost disagrees
    // with the list is refused, so nothing is ever charged other than what the shop shows.
    bool BuyItem(int cost, const std::string& ability);
    // From a button: the ability's name, at its listed price.
    void BuyItemNamed(std::string ability);
};

}  // namespace game
