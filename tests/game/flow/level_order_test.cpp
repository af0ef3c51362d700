// The numbered levels among the build list's scenes: which scenes they are, their order, "Next", and what a
// run of a scene that is no numbered level keeps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>

#include "../support/LevelFixture.h"
#include "game/flow/LevelOrder.h"
#include "game/flow/SaveKeys.h"

namespace {

// An empty number means that the name does not belong to a numbered level.
struct NameCase {
    const char* name;
    std::optional<int> number;
};

class LevelNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(LevelNames, NumberOnlyForLevelAndAWholeNumber) {
    EXPECT_EQ(game::levels::NumberOf(GetParam().name), GetParam().number);
}

// The rejected names cover a missing number, zero, a leading zero, trailing letters and capitals.
// The last one, with twenty nines, is too large even for 64 bits and must give no number instead
// of a wrapped one.
INSTANTIATE_TEST_SUITE_P(Names, LevelNames,
                         ::testing::Values(NameCase{"level1", 1}, NameCase{"level20", 20}, NameCase{"level3", 3},
                                           NameCase{"levelselect", std::nullopt}, NameCase{"practice", std::nullopt},
                                           NameCase{"test", std::nullopt}, NameCase{"gallery", std::nullopt},
                                           NameCase{"level", std::nullopt}, NameCase{"level0", std::nullopt},
                                           NameCase{"level07", std::nullopt}, NameCase{"level3b", std::nullopt},
                                           NameCase{"LEVEL1", std::nullopt},
                                           NameCase{"level99999999999999999999", std::nullopt}),
                         [](const auto& test) {
                             // Turns the scene name into the test's name, so level20 becomes
                             // Level20. GoogleTest needs these names to be unique, and they are:
                             // LEVEL1 and Level1 still differ in their other letters.
                             std::string n = test.param.name;
                             n[0] = static_cast<char>(std::toupper(n[0]));
                             return n;
                         });

// Levels inserted anywhere in the build list, with other scenes between them.
TEST(LevelOrder, NumberedLevelsInNumberOrderWhereverTheyStand) {
    const auto path = std::filesystem::temp_directory_path() / ("level_order_" + std::to_string(::getpid()) + ".json");
    std::ofstream(path) << R"({"scenes": [
        {"name": "mainmenu", "file": "a.json"}, {"name": "levelselect", "file": "a.json"},
        {"name": "level1", "file": "a.json"}, {"name": "level2", "file": "a.json"},
        {"name": "practice", "file": "a.json"}, {"name": "test", "file": "a.json"},
        {"name": "level10", "file": "a.json"}, {"name": "gallery", "file": "a.json"},
        {"name": "level3", "file": "a.json"}]})";
    engine::World world;
    world.scenes().LoadBuildList(path.string());
    // The list has been read into memory by now, so the file can go before the checks, and a
    // failed one leaves nothing behind.
    std::filesystem::remove(path);

    const auto all = game::levels::All(world.scenes());
    // A fatal check, since the loop below indexes two arrays of four entries by the size of this
    // list.
    ASSERT_EQ(all.size(), 4u);
    // The indices are places in the build list counted from zero. level3 stands last, at 8, and
    // level10 before it, at 6, so sorting by place or by text would give another order.
    const int numbers[] = {1, 2, 3, 10}, indices[] = {2, 3, 8, 6};
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].number, numbers[i]);
        EXPECT_EQ(all[i].sceneIndex, indices[i]) << all[i].name;
    }
    // The argument is a level number, not a scene index. Gaps are skipped: after 3 comes 10.
    EXPECT_EQ(game::levels::After(world.scenes(), 2)->name, "level3");
    EXPECT_EQ(game::levels::After(world.scenes(), 3)->name, "level10");
    EXPECT_FALSE(game::levels::After(world.scenes(), 10)) << "the last level has none after it";
}

class NextLevel : public flow_testing::LevelFixture {};

TEST_F(NextLevel, LeadsToTheNextNumberedLevelAndFromTheLastToTheLevelSelect) {
    // Covers a level with a successor, the last numbered level and a scene without a number; the
    // latter two both end at the level select.
    struct Case {
        const char* from;
        const char* to;
    } cases[] = {{"level1", "level2"}, {"level2", "levelselect"}, {"checkpoints", "levelselect"}};
    for (const Case& c : cases) {
        LoadLevel(c.from);
        Frames();
        manager().LoadNextScene();
        // LoadNextScene() only asks for the scene. It becomes the active one during these frames.
        Frames();
        EXPECT_EQ(world.scenes().activeSceneName(), c.to) << "from " << c.from;
    }
}

TEST_F(NextLevel, AWinOutsideTheNumberedLevelsKeepsNoLevelProgress) {
    LoadLevel("checkpoints");
    Frames();
    const int gems = game::GemManager::GetCount();
    manager().totalGameTime = 10;
    game::GameManager::PlayerWon();
    EXPECT_TRUE(manager().won());
    EXPECT_GT(game::GemManager::GetCount(), gems) << "the rank still pays";
    // Asks for the key itself, because reading the value could not tell a missing entry from a
    // stored default.
    EXPECT_FALSE(store().HasKey(game::keys::kLevelReached));
    // Level 0 is included, so that a scene without a number cannot leave a rank under a zero.
    for (int level = 0; level < 10; ++level) EXPECT_FALSE(store().HasKey(game::keys::BestRank(level))) << level;

    // The last numbered level opens what would follow it, as every level opens the next.
    LoadLevel("level2");
    Frames();
    manager().totalGameTime = 10;
    game::GameManager::PlayerWon();
    // level2 is scene 3, so 4 is stored although no numbered level comes after it. The unlock
    // follows the scene index and does not ask the level order.
    EXPECT_EQ(store().GetInt(game::keys::kLevelReached, 0), 4);
    EXPECT_TRUE(store().HasKey(game::keys::BestRank(2)));
}

}  // namespace
