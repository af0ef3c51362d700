// Heart slots: one image a slot, full hearts up to the current health (clamped to 0..max), and only as many
// slots shown as the maximum health.
#include <gtest/gtest.h>

#include "HudFixture.h"

namespace {

using game::UIManager;

// The current health may lie outside 0..max. The last two numbers are the expected counts of full
// hearts and of visible slots.
struct HeartCase {
    const char* name;
    int current, max;
    int full, shown;
};

// HudLevel already brings the gtest fixture base, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class Hearts : public hud_testing::HudLevel, public ::testing::WithParamInterface<HeartCase> {};

TEST_P(Hearts, SlotsFollowTheCurrentAndMaximumHealth) {
    const HeartCase& c = GetParam();
    LoadLevel();
    ASSERT_EQ(hud().heartImage.size(), 6u) << "room for every maximum the player can reach";
    UIManager::UpdateHeathUI(c.current, c.max);
    int full = 0, shown = 0;
    for (size_t i = 0; i < hud().heartImage.size(); ++i) {
        const engine::UIImage& slot = *hud().heartImage[i];
        const bool isFull = slot.sprite == hud().fullHeart;
        // This holds for hidden slots too: each slot carries one of the two heart pictures,
        // whether or not it is drawn.
        EXPECT_TRUE(isFull || slot.sprite == hud().emptyHeart) << "slot " << i;
        if (slot.enabled()) {
            ++shown;
            // After the increment, shown - 1 is the index a slot must have if there is no gap
            // before it. With slot 0 hidden and slot 1 visible, shown would be 1 and the check
            // would compare 1 with 0.
            EXPECT_EQ(static_cast<int>(i), shown - 1) << "shown slots come first";
        }
        if (slot.enabled() && isFull) ++full;
        // Hidden slots are checked as well, so a slot beyond the maximum cannot keep a full heart
        // that would appear once the maximum grows.
        if (isFull) {
            EXPECT_LT(static_cast<int>(i), c.full) << "full hearts fill the first slots";
        }
    }
    EXPECT_EQ(full, c.full);
    EXPECT_EQ(shown, c.shown);
}

// Health 4 of 3 fills three hearts and -1 of 3 fills none, yet both still show three slots:
// clamping affects the fill and never the number of slots. Six of six uses every slot the HUD has.
INSTANTIATE_TEST_SUITE_P(
    Cases, Hearts,
    ::testing::Values(HeartCase{"Full", 3, 3, 3, 3}, HeartCase{"OneLost", 2, 3, 2, 3},
                      HeartCase{"AboveTheMaximum", 4, 3, 3, 3}, HeartCase{"BelowZero", -1, 3, 0, 3},
                      HeartCase{"Dead", 0, 3, 0, 3}, HeartCase{"FiveOfFive", 5, 5, 5, 5},
                      HeartCase{"OneOfFive", 1, 5, 1, 5}, HeartCase{"FourOfFour", 4, 4, 4, 4},
                      HeartCase{"SixOfSix", 6, 6, 6, 6}),
    [](const auto& test) { return std::string(test.param.name); });

class HeartSlots : public hud_testing::HudLevel {};

// The player shows its hearts as it starts; the slots draw the HUD art's full and empty hearts.
TEST_F(HeartSlots, TheLevelStartsWithThePlayersHeartsInTheHudArt) {
    LoadLevel();
    EXPECT_EQ(hud().fullHeart.file, "sprites/ui/hud_heart_full.svg");
    EXPECT_EQ(hud().emptyHeart.file, "sprites/ui/hud_heart_empty.svg");
    int shown = 0;
    // The test has not called UpdateHeathUI yet, so this count comes from the level's own start.
    for (const auto& slot : hud().heartImage) shown += slot->enabled() ? 1 : 0;
    EXPECT_EQ(shown, 3) << "three hearts on a fresh install";
    UIManager::UpdateHeathUI(1, 3);
    EXPECT_EQ(hud().heartImage[0]->sprite, hud().fullHeart);
    EXPECT_EQ(hud().heartImage[1]->sprite, hud().emptyHeart);
}

}  // namespace
