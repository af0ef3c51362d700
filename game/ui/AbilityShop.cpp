/*
 * Checks a button's purchase against the shop's list before it reaches Buy. Buying by name looks
 * up the price first and then takes the same checked path.
 */
#include "game/ui/AbilityShop.h"

#include "engine/core/Log.h"
#include "game/ui/Shop.h"

namespace game {

void AbilityShop::BuyExtraHeart() { Buy(Abilities::maxHealth); }

bool AbilityShop::BuyItem(int cost, const std::string& ability) {
    const auto item = AbilityFromKey(ability);
    if (!item) {
        engine::Log::Error("AbilityShop: the shop sells no '" + ability + "'");
        return false;
    }
    if (cost != ShopPrice(*item)) {
        engine::Log::Error("AbilityShop: " + ability + " costs " + std::to_string(ShopPrice(*item)) + " gems, not " +
                           std::to_string(cost));
        return false;
    }
    return Buy(*item) == Purchase::Bought;
}

void AbilityShop::BuyItemNamed(std::string ability) {
    const auto item = AbilityFromKey(ability);
    // An unknown name is passed on with a cost of 0; BuyItem looks the name up before it compares
    // costs, so it is logged there as unknown.
    BuyItem(item ? ShopPrice(*item) : 0, ability);
}

}  // namespace game
