#pragma once
// What the gem shop sells. Each value's name is also the key under which ownership is stored, and the one price
// list below feeds both an item's label and what buying it charges.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Reflection.h"

namespace game {

enum class Abilities { bow = 0, doubleJump = 1, maxHealth = 2, heavyAttack = 3, chapter2 = 4 };

// The stored key of an ability ("bow", "doubleJump", "maxHealth", "heavyAttack", "chapter2").
const char* AbilityKey(Abilities ability);
std::optional<Abilities> AbilityFromKey(std::string_view key);
// Its price in gems; an extra heart costs this much each time.
int ShopPrice(Abilities ability);

}  // namespace game

namespace engine {
// In data an ability is its name ("doubleJump") or its number (1).
template <>
struct FieldCodec<game::Abilities> {
    static void Read(const json& j, game::Abilities& out, FieldReader& r);
};
}  // namespace engine
