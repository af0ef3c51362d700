/*
 * Answers questions about the shop's goods from one constant table that ties an ability to its
 * stored key and its price. The lookups scan it by ability or by key, and the data codec reuses
 * the key lookup when an ability is given by name. A new ability needs a row here, and the codec's
 * number range and error texts must be widened with it.
 */
#include "game/ui/Abilities.h"

#include <array>

#include "game/flow/SaveKeys.h"

namespace game {

namespace {
struct ShopEntry {
    Abilities ability;
    const char* key;
    int price;
};
// The shop's price list.
constexpr std::array<ShopEntry, 5> kShop{{
    {Abilities::bow, keys::kBow, 100},
    {Abilities::doubleJump, keys::kDoubleJump, 150},
    {Abilities::maxHealth, keys::kMaxHealth, 100},
    {Abilities::heavyAttack, keys::kHeavyAttack, 200},
    {Abilities::chapter2, keys::kChapter2, 150},
}};

const ShopEntry* Entry(Abilities ability) {
    for (const ShopEntry& e : kShop)
        if (e.ability == ability) return &e;
    return nullptr;
}
}  // namespace

const char* AbilityKey(Abilities ability) {
    const ShopEntry* e = Entry(ability);
    // An ability without a row gives an empty key, not null, so the result can go straight into a
    // string.
    return e ? e->key : "";
}

std::optional<Abilities> AbilityFromKey(std::string_view key) {
    for (const ShopEntry& e : kShop)
        if (key == e.key) return e.ability;
    return std::nullopt;
}

int ShopPrice(Abilities ability) {
    const ShopEntry* e = Entry(ability);
    return e ? e->price : 0;
}

}  // namespace game

namespace engine {
void FieldCodec<game::Abilities>::Read(const json& j, game::Abilities& out, FieldReader& r) {
    if (j.is_string()) {
        const auto ability = game::AbilityFromKey(j.get<std::string>());
        if (!ability) r.place.Fail("unknown ability '" + j.get<std::string>() +
                                   "' (bow, doubleJump, maxHealth, heavyAttack or chapter2)");
        out = *ability;
        return;
    }
    // Starts out of range, so a number that was never filled in is caught by the check below.
    int number = -1;
    FieldCodec<int>::Read(j, number, r);
    if (number < 0 || number > 4) r.place.Fail("an ability number runs from 0 to 4, got " + std::to_string(number));
    out = static_cast<game::Abilities>(number);
}
}  // namespace engine
