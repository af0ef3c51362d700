/*
 * Sells abilities for gems: Buy checks ownership, takes the price through GemManager, then stores
 * the purchase under the ability's key, which Owned and HeartContainers read back.
 */
#include "game/ui/Shop.h"

#include "engine/services/Services.h"
#include "game/flow/GemManager.h"
#include "game/flow/SaveKeys.h"
#include "game/services/AnalyticsManager.h"

namespace game {

int HeartContainers() { return engine::Services::Store().GetInt(AbilityKey(Abilities::maxHealth), keys::kFewestHearts); }

bool Owned(Abilities ability) {
    // maxHealth is stored as a count, the other abilities as a flag of 0 or 1.
    if (ability == Abilities::maxHealth) return HeartContainers() >= keys::kMostHearts;
    return engine::Services::Store().GetInt(AbilityKey(ability), 0) == 1;
}

Purchase Buy(Abilities ability) {
    if (Owned(ability)) return Purchase::AlreadyOwned;
    if (!GemManager::Substract(ShopPrice(ability))) return Purchase::TooFewGems;
    const char* key = AbilityKey(ability);
    // With 3 heart containers the stored value becomes 4; a flag becomes 1.
    const int value = ability == Abilities::maxHealth ? HeartContainers() + 1 : 1;
    // The gems are already spent at this point, so a refused write has to pay the same price back.
    if (!engine::Services::Store().SetInt(key, value)) {
        GemManager::Add(ShopPrice(ability));
        return Purchase::NotKept;
    }
    AnalyticsManager::ReportBuy(key);
    return Purchase::Bought;
}

}  // namespace game
