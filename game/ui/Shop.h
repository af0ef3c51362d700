#pragma once
// Buying from the gem shop, shared by the shop's item cards and its buttons that name an ability: charge the
// listed price, store the ownership, report the sale.
#include "game/ui/Abilities.h"

namespace game {

// NotKept: the store refused the write, and the gems were given back.
enum class Purchase { Bought, AlreadyOwned, TooFewGems, NotKept };

// Heart containers owned now ("maxHealth", 3 when never stored).
int HeartContainers();
// Whether nothing more of it can be bought: a flag stored as 1, or every heart container.
bool Owned(Abilities ability);
// Buys one: the ability's flag, or one more heart container.
Purchase Buy(Abilities ability);

}  // namespace game
