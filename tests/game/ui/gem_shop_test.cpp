// The gem shop: every item charges the price it shows, refuses when the gems fall short, shows itself owned
// and reports the sale; heart containers stop at the game's maximum.
#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "MenuFixture.h"
#include "engine/core/Errors.h"
#include "engine/services/Analytics.h"
#include "engine/ui/UIButton.h"
#include "game/flow/SaveKeys.h"
#include "game/ui/AbilityShop.h"
#include "game/ui/ProductItem.h"
#include "game/ui/UIManager.h"

namespace {

using game::Abilities;
using game::ProductItem;
namespace keys = game::keys;

// Keeps every analytics event sent.
struct Recorder : engine::AnalyticsSink {
    std::vector<std::pair<std::string, std::string>> bought;
    void Record(const engine::AnalyticsEvent& e) override {
        // Other events are ignored. A purchase without a text parameter named item throws here
        // instead of being recorded half empty.
        if (e.name == "player_bought_ability") bought.emplace_back(e.name, std::get<std::string>(e.parameters.at("item")));
    }
};

// Opens the shipped shop scene with a chosen number of gems and records the purchases reported.
// MenuScene::SetUp resets the services, so the analytics are installed after it. The recorder is
// shared with them, which lets a test read the events afterwards.
class GemShop : public menu_testing::MenuScene {
protected:
    void SetUp() override {
        MenuScene::SetUp();
        auto analytics = std::make_shared<engine::Analytics>();
        recorder = std::make_shared<Recorder>();
        analytics->AddSink(recorder);
        engine::Services::SetAnalytics(analytics);
    }
    // The gems are added on top of what the wallet holds once the scene is loaded. Anything the
    // items should find in the store has to be written before this call.
    void Open(int gems) {
        Load("shop");
        game::GemManager::Add(gems);
    }
    // Throws when the scene has no such item, so callers can use the reference without a check. It
    // belongs to the loaded scene and must not be kept across another Load.
    ProductItem& Item(Abilities ability) {
        for (ProductItem* item : world.FindObjectsOfType<ProductItem>())
            if (item->abilityName == ability) return *item;
        throw std::runtime_error("no such item");
    }
    // Presses the item's card as a player would.
    void Press(Abilities ability) {
        Item(ability).gameObject()->GetComponent<engine::UIButton>()->Click();
        Frames();
    }
    bool ShowsOwned(Abilities ability) { return Item(ability).purchasedText->activeSelf(); }
    std::string PriceLabel(Abilities ability) { return Item(ability).priceText->DisplayedText(); }
    std::shared_ptr<Recorder> recorder;
};

// The key is the item's name in the purchase event. For every item but the extra heart it is also
// the store key of the owned flag; hearts are kept as a number under kMaxHealth.
struct ItemCase {
    const char* name;
    Abilities ability;
    const char* key;
};

class EachItem : public GemShop, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(EachItem, ChargesThePriceItShows) {
    Open(1000);
    // Read from the label before the press, so the test holds the charge to what the player sees
    // and needs no price of its own.
    const int price = std::stoi(PriceLabel(GetParam().ability));
    Press(GetParam().ability);
    EXPECT_EQ(game::GemManager::GetCount(), 1000 - price) << "charged as labelled";
    EXPECT_EQ(store().GetInt(keys::kCurrentGems, 0), 1000 - price) << "the wallet is stored at once";
    ASSERT_FALSE(recorder->bought.empty());
    EXPECT_EQ(recorder->bought.back().second, GetParam().key);
}

TEST_P(EachItem, RefusesWhenTheGemsFallShort) {
    // The price can be read only once the scene is open, so the shop opens with an empty wallet
    // and is then given exactly one gem too few.
    Open(0);
    const int price = std::stoi(PriceLabel(GetParam().ability));
    game::GemManager::Add(price - 1);
    // Falls back to 3 when nothing is stored, as the read after the press does, so a refusal that
    // leaves the key unset still compares equal.
    const int heartsBefore = store().GetInt(keys::kMaxHealth, 3);
    Press(GetParam().ability);
    EXPECT_EQ(game::GemManager::GetCount(), price - 1);
    EXPECT_FALSE(ShowsOwned(GetParam().ability));
    EXPECT_TRUE(recorder->bought.empty());
    if (GetParam().ability == Abilities::maxHealth) EXPECT_EQ(store().GetInt(keys::kMaxHealth, 3), heartsBefore);
    else EXPECT_EQ(store().GetInt(GetParam().key, 0), 0);
}

TEST_P(EachItem, AnOwnedItemShowsOwnedAndChargesNothing) {
    // A heart container counts as owned only at the maximum, while any other item is owned as soon
    // as its flag is 1. Both are stored before the scene loads, so the card shows it from its
    // first frame.
    if (GetParam().ability == Abilities::maxHealth) store().SetInt(keys::kMaxHealth, keys::kMostHearts);
    else store().SetInt(GetParam().key, 1);
    Open(1000);
    EXPECT_TRUE(ShowsOwned(GetParam().ability));
    EXPECT_FALSE(Item(GetParam().ability).priceText->gameObject()->activeSelf());
    Press(GetParam().ability);
    EXPECT_EQ(game::GemManager::GetCount(), 1000);
}

INSTANTIATE_TEST_SUITE_P(Shop, EachItem,
                         ::testing::Values(ItemCase{"Bow", Abilities::bow, "bow"},
                                           ItemCase{"DoubleJump", Abilities::doubleJump, "doubleJump"},
                                           ItemCase{"HeavyAttack", Abilities::heavyAttack, "heavyAttack"},
                                           ItemCase{"ExtraHeart", Abilities::maxHealth, "maxHealth"},
                                           ItemCase{"Chapter2", Abilities::chapter2, "chapter2"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(GemShop, AFlagItemIsBoughtOnce) {
    Open(1000);
    Press(Abilities::bow);
    const int after = game::GemManager::GetCount();
    EXPECT_TRUE(ShowsOwned(Abilities::bow));
    EXPECT_EQ(store().GetInt(keys::kBow, 0), 1);
    Press(Abilities::bow);
    EXPECT_EQ(game::GemManager::GetCount(), after) << "a second press charges nothing";
    // The refused second press must not be reported as a sale either.
    EXPECT_EQ(recorder->bought.size(), 1u);
}

TEST_F(GemShop, HeartContainersStopAtTheMaximum) {
    Open(10000);
    const int price = std::stoi(PriceLabel(Abilities::maxHealth));
    // Each press adds one heart, starting from the fewest, and the card may not show itself owned
    // until the last one is bought. The 10000 gems have to cover every step.
    for (int hearts = keys::kFewestHearts + 1; hearts <= keys::kMostHearts; ++hearts) {
        EXPECT_FALSE(ShowsOwned(Abilities::maxHealth));
        Press(Abilities::maxHealth);
        EXPECT_EQ(store().GetInt(keys::kMaxHealth, 0), hearts);
    }
    EXPECT_TRUE(ShowsOwned(Abilities::maxHealth));
    const int gems = game::GemManager::GetCount();
    // Every heart costs the same; the price does not rise with the number already bought.
    EXPECT_EQ(gems, 10000 - price * (keys::kMostHearts - keys::kFewestHearts));
    Press(Abilities::maxHealth);
    // Goes straight to the shop's own method, past the card, so the limit has to hold there as
    // well.
    game::AbilityShop().BuyExtraHeart();
    EXPECT_EQ(store().GetInt(keys::kMaxHealth, 0), keys::kMostHearts) << "neither way buys past it";
    EXPECT_EQ(game::GemManager::GetCount(), gems);
}

TEST_F(GemShop, TheHudHoldsEveryHeartTheShopSells) {
    // Loads a level instead of the shop, because the HUD with its heart images lives there. With
    // fewer images than kMostHearts, a heart the player paid for could not be drawn.
    Load("test");
    ASSERT_NE(game::UIManager::instance.get(), nullptr);
    EXPECT_GE(game::UIManager::instance->heartImage.size(), static_cast<size_t>(keys::kMostHearts));
}

// BuyItem takes the cost the button claims and the item's name, and sells only when both fit the
// price list. The two refusals leave all 1000 gems in place, and the listed price then goes
// through.
TEST_F(GemShop, ButtonsThatNameTheirCostMustMatchTheList) {
    Open(1000);
    game::AbilityShop shop;
    EXPECT_FALSE(shop.BuyItem(1, "bow")) << "a cheaper label than the list is refused";
    EXPECT_FALSE(shop.BuyItem(100, "sword")) << "nothing sold under that name";
    EXPECT_EQ(game::GemManager::GetCount(), 1000);
    EXPECT_TRUE(shop.BuyItem(game::ShopPrice(Abilities::bow), "bow"));
    EXPECT_EQ(store().GetInt(keys::kBow, 0), 1);
}

TEST_F(GemShop, ThePriceComesFromTheListNotTheScene) {
    const std::string scene = R"({"objects": [{"name": "Card", "components": [
        {"type": "ProductItem", "fields": {"abilityName": "bow", "price": 1}}]}]})";
    // The process id keeps test processes running side by side from writing the same file.
    const auto path = std::filesystem::temp_directory_path() / ("menus-price-scene-" + std::to_string(::getpid()) + ".json");
    // The unnamed stream is closed at the end of this statement, so the whole text is on disk
    // before the scene is loaded.
    std::ofstream(path) << scene;
    try {
        // Resolve accepts a file path as well as a name from the build list, so the scene needs no
        // entry there.
        world.scenes().LoadNow(world.scenes().Resolve(path.string()));
        ADD_FAILURE() << "a scene that sets its own price is refused";
    } catch (const engine::LoadError& e) {
        EXPECT_NE(std::string(e.what()).find("price"), std::string::npos) << e.what();
    }
    std::filesystem::remove(path);
}

}  // namespace
