// Orbs, keys, the spirit and ability pickups: what takes them, what they pay and store.
#include <gtest/gtest.h>

#include "../support/LevelFixture.h"
#include "engine/render/TextRenderer.h"
#include "game/flow/SaveKeys.h"
#include "game/level/AbilitySetter.h"
#include "game/level/Key.h"
#include "game/level/Orb.h"
#include "game/level/Spirit.h"

namespace {

using game::GameManager;
using game::GemManager;

// The first frames run before a test makes anything, so the level's manager has started by the
// time orbs and keys register with it.
class Collectibles : public flow_testing::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        Frames();
    }
};

TEST_F(Collectibles, OnlyASwordOrAnArrowCollectsAnOrb) {
    auto* orb = Make<game::Orb>("Orb");
    Frames();
    struct Case {
        const char* tag;
        const char* layer;
        bool collects;
    } cases[] = {{"Player", "Player", false}, {"Enemy", "Enemy", false}, {"Sword", "PlayerAttack", true}};
    // One orb serves all three cases, so the case that collects it has to come last. The first two
    // must leave it active and the count at 0.
    for (const Case& c : cases) {
        orb->Struck(Toucher(c.tag, c.layer));
        EXPECT_EQ(!orb->gameObject()->activeSelf(), c.collects) << c.tag;
        EXPECT_EQ(GameManager::getOrbsCount(), c.collects ? 1 : 0) << c.tag;
    }
    auto* second = Make<game::Orb>("Orb 2");
    Frames();
    second->Struck(Toucher("Arrow", "Projectile"));
    // The count goes on from the first orb, so the arrow brings it to 2.
    EXPECT_EQ(GameManager::getOrbsCount(), 2);
    // Collected orbs leave the list, while the count of grabbed ones keeps them.
    EXPECT_TRUE(manager().orbs.empty());
}

TEST_F(Collectibles, AKeyIsTakenByThePlayersLayerAndRegistered) {
    auto* key = Make<game::Key>("Key");
    Frames();
    EXPECT_EQ(manager().keys.size(), 1u);
    key->Touched(Toucher("Player", "Default"));  // the tag alone does not take it
    EXPECT_TRUE(key->gameObject()->activeSelf());
    // The reverse of the try above: the right layer with no player tag. Together they show that
    // only the layer matters.
    key->Touched(Toucher("Untagged", "Player"));
    EXPECT_FALSE(key->gameObject()->activeSelf());
    EXPECT_EQ(GameManager::getKeysCount(), 1);
}

TEST_F(Collectibles, TheSpiritPaysTenGemsAtItsFirstFindEverAndCountsAsFoundInEveryRunThatMeetsIt) {
    auto* spirit = Make<game::Spirit>("Spirit");
    Frames();
    engine::GameObject& player = Toucher("Player", "Player");
    spirit->Touched(player);
    // The wallet starts empty, so a second payment would show as 20.
    spirit->Touched(player);  // again in the same run
    EXPECT_EQ(GemManager::GetCount(), 10);
    // The find is stored under the level's number, which is how later runs know of it.
    EXPECT_EQ(store().GetInt(game::keys::SpiritFound(1)), 1);
    EXPECT_TRUE(manager().spiritFound);
    EXPECT_TRUE(spirit->gameObject()->activeSelf()) << "the spirit stays";

    LoadLevel("level1");  // a later run of the same level
    // The old pointer belongs to the scene just unloaded, so the spirit is made anew. The wallet
    // and the store survive the load, which is why the count must stay at 10.
    spirit = Make<game::Spirit>("Spirit");
    Frames();
    spirit->Touched(Toucher("Player", "Player"));
    EXPECT_EQ(GemManager::GetCount(), 10);
    EXPECT_TRUE(spirit->isFound());
    EXPECT_TRUE(manager().spiritFound) << "the results of this run show it as found, without paying again";
}

TEST_F(Collectibles, TheSpiritsLineFadesInWhileThePlayerIsNearAndOutWhenItLeaves) {
    world.BeginBatch();
    auto* spirit = Make<game::Spirit>("Spirit");
    auto* line = world.CreateObject("Line")->AddComponent<engine::TextRenderer>();
    spirit->dialog = line;
    world.EndBatch();
    Frames();
    EXPECT_EQ(line->color.a, 0) << "hidden from the start";
    engine::GameObject& player = Toucher("Player", "Player");
    spirit->Touched(player);
    // Three frames are 0.05 s, about half of the 0.1 s fade, so the line must be partly visible.
    Frames(3);
    EXPECT_GT(line->color.a, 0);
    EXPECT_LT(line->color.a, 1);
    Frames(4);
    // A tenth of a second; the last step may overshoot by up to one frame's share.
    constexpr float kStep = (1.0f / 60.0f) / 0.1f;
    // Six frames fill the fade and seven have run. One frame's share is 1/6, so the alpha may lie
    // between 1 and about 1.17.
    EXPECT_GE(line->color.a, 1.0f - 1e-5f);
    EXPECT_LE(line->color.a, 1.0f + kStep);
    spirit->Left(player);
    Frames(7);
    EXPECT_LE(line->color.a, 1e-5f);
    // The same overshoot at the other end: the alpha may fall to about -0.17.
    EXPECT_GE(line->color.a, -kStep);
    spirit->Left(Toucher("Enemy", "Enemy"));  // others leaving change nothing
    // The line must come back from hidden, so the fade works more than once in the same run.
    spirit->Touched(player);
    Frames(7);
    EXPECT_GE(line->color.a, 1.0f - 1e-5f);
}

TEST_F(Collectibles, AnOwnedAbilityHidesItsPickupFromTheStart) {
    store().SetInt(game::keys::kBow, 1);
    // Owned means that the stored value is exactly 1. With 3 hearts stored, the maxHealth pickup
    // therefore stays visible.
    store().SetInt(game::keys::kMaxHealth, 3);
    // Without a player in this level each pickup also goes inert, but the owned one hides all the same.
    struct Case {
        const char* ability;
        bool shown;
    } cases[] = {{"bow", false}, {"doubleJump", true}, {"maxHealth", true}};  // a heart count is never 1
    // Keeps the objects rather than the AbilitySetter components, because a pickup that goes inert
    // loses its component.
    std::vector<engine::GameObject*> pickups;
    world.BeginBatch();
    for (const Case& c : cases) {
        auto* pickup = Make<game::AbilitySetter>(c.ability);
        pickup->ability = c.ability;
        pickups.push_back(pickup->gameObject());
    }
    world.EndBatch();
    Frames();
    for (size_t i = 0; i < pickups.size(); ++i) EXPECT_EQ(pickups[i]->activeSelf(), cases[i].shown) << cases[i].ability;
}

TEST_F(Collectibles, AnAbilityPickupWithoutPlayerOrEffectGoesInert) {
    auto* pickup = Make<game::AbilitySetter>("Pickup");
    pickup->ability = "heavyAttack";
    // Fetched before the frames run: the component removes itself during them, and `pickup` must
    // not be used afterwards.
    engine::GameObject* object = pickup->gameObject();
    Frames(2);
    EXPECT_TRUE(engine::Log::Contains("player or pickup effect not found"));
    EXPECT_EQ(object->GetComponent<game::AbilitySetter>(), nullptr);
    EXPECT_TRUE(object->activeSelf()) << "the object stays visible";
}

}  // namespace
