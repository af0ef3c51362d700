/*
 * Shows one shop item and carries out its purchase. Awake takes the price from the shop list
 * before Start writes it on the label, and Start also asks whether the item is already owned. Buy
 * leaves the decision to the shop's own Buy function, then either updates the card or calls
 * Refuse.
 */
#include "game/ui/ProductItem.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/UIText.h"
#include "game/audio/AudioManager.h"
#include "game/ui/Shop.h"

namespace game {

void ProductItem::Describe(engine::TypeBuilder<ProductItem>& t) {
    t.Field("abilityName", &ProductItem::abilityName)
        .Field("priceText", &ProductItem::priceText)
        .Field("purchasedText", &ProductItem::purchasedText)
        .Op("Buy", &ProductItem::Buy)
        .Op("BuyExtraHeart", &ProductItem::BuyExtraHeart)
        .Op("ChangeToPurchased", &ProductItem::ChangeToPurchased);
}

void ProductItem::Awake() { price = ShopPrice(abilityName); }

void ProductItem::Start() {
    if (purchasedText) purchasedText->SetActive(false);
    bought_ = Owned(abilityName);
    // Runs after the owned label is hidden above, so that an owned item ends with it showing.
    if (bought_) ChangeToPurchased();
    if (priceText) priceText->SetText(std::to_string(price));
}

void ProductItem::ChangeToPurchased() {
    if (priceText) priceText->gameObject()->SetActive(false);
    if (purchasedText) purchasedText->SetActive(true);
}

void ProductItem::Buy() {
    if (bought_) return;
    // The game:: prefix is needed: a plain Buy here would name this method and not the shop's
    // function.
    switch (game::Buy(abilityName)) {
        case Purchase::Bought:
        case Purchase::AlreadyOwned:
            // Ownership is asked again instead of assumed, so an item that can be bought several
            // times stays on sale until Owned reports true.
            bought_ = Owned(abilityName);
            AudioManager::PlayPickupSound();
            if (bought_) ChangeToPurchased();
            break;
        case Purchase::TooFewGems:
        // A purchase that could not be kept gets the same beep and shake as too few gems, and the
        // card stays on sale.
        case Purchase::NotKept: Refuse(); break;
    }
}

void ProductItem::BuyExtraHeart() {
    // Guards against a heart button wired to a card that sells something else; it logs and buys
    // nothing.
    if (abilityName != Abilities::maxHealth) {
        engine::Log::Warning("ProductItem on '" + gameObject()->name + "' sells " + AbilityKey(abilityName) +
                             ", not heart containers");
        return;
    }
    Buy();
}

// Not enough gems: the price plate shakes and the wallet beeps.
void ProductItem::Refuse() {
    AudioManager::PlayBeepSound();
    if (!priceText) return;
    engine::GameObject& plate = *priceText->gameObject();
    auto& tweens = engine::Tweens::Of(world());
    // Grows the price to 1.25 in 0.08 seconds, and the callback then brings it back to 1 in 0.2,
    // so the two steps do not overlap.
    tweens.TweenScale(plate, {1.25f, 1.25f, 1}, 0.08f, engine::Ease::OutQuad, [&plate, &tweens] {
        tweens.TweenScale(plate, {1, 1, 1}, 0.2f, engine::Ease::OutBack);
    });
}

}  // namespace game
