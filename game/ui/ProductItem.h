#pragma once
// One card of the gem shop: shows what it sells at its listed price until it is owned, then the owned label.
// A press with too few gems changes nothing and the price shakes.
#include "engine/core/Reflection.h"
#include "game/ui/Abilities.h"

namespace engine {
class UIText;
}

namespace game {

class ProductItem : public engine::Behaviour {
public:
    Abilities abilityName = Abilities::bow;
    engine::Ref<engine::UIText> priceText;
    engine::Ref<engine::GameObject> purchasedText;
    int price = 0;  // from the shop's price list, never from the scene

    static void Describe(engine::TypeBuilder<ProductItem>& t);

    void Awake() override;
    void Start() override;

    // The buy button of the bow, double-jump, heavy-attack and chapter items.
    void Buy();
    // The buy button of the heart item: one more heart container each time, up to the game's maximum.
    void BuyExtraHeart();
    void ChangeToPurchased();

    bool bought() const { return bought_; }

private:
    void Refuse();
    bool bought_ = false;
};

}  // namespace game
