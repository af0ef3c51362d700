// The level select: locks against the furthest level reached, the results on each button, the chapter pager
// and the second chapter's cover with its offer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "MenuFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "game/flow/LevelOrder.h"
#include "game/flow/SaveKeys.h"
#include "game/ui/BuyChapter.h"
#include "game/ui/ChapterSelector.h"
#include "game/ui/LevelButton.h"
#include "game/ui/LeverSelector.h"
#include "game/ui/ProductItem.h"

namespace {

using game::LevelButton;
namespace keys = game::keys;

class LevelSelect : public menu_testing::MenuScene {
protected:
    void Open() { Load("levelselect"); }
    game::LeverSelector& selector() { return Find<game::LeverSelector>(); }
    game::ChapterSelector& pager() { return Find<game::ChapterSelector>(); }
    // Levels count from 1 and the vector from 0, so level 1 is index 0. The tests rely on the
    // buttons being stored in level order. A level outside the vector makes at() throw instead of
    // reading past the end; level 0 becomes a huge index and throws too.
    LevelButton& Button(int level) { return *selector().levelButtons.at(static_cast<size_t>(level - 1)); }
    // Read afresh on every call, because the pager moves this canvas sideways: the second page
    // stands at the first page's x minus pageWidth.
    float CanvasX() { return pager().levelCanvas->GetComponent<engine::RectTransform>()->anchoredPosition.x; }
    // Every level of the build list that a test may open: the shipped list holds only the first levels.
    void BuildListWithLevels(int count) {
        std::vector<int> numbers;
        for (int n = 1; n <= count; ++n) numbers.push_back(n);
        BuildListWithLevels(numbers);
    }
    // The menus and these numbered levels, in order.
    void BuildListWithLevels(const std::vector<int>& numbers) {
        // nlohmann reads a braced pair that begins with a string as a key and its value, so this
        // is an object with an empty "scenes" array, not a nested array.
        nlohmann::json list = {{"scenes", nlohmann::json::array()}};
        auto entry = [](const std::string& name, const std::string& file) {
            return nlohmann::json::object({{"name", name}, {"file", file}});
        };
        // Copies the entries without a level number from the list now loaded, so the numbered
        // levels already there drop out. This must come before LoadBuildList replaces that list.
        for (const engine::SceneEntry& e : world.scenes().buildList())
            if (!game::levels::NumberOf(e.name)) list["scenes"].push_back(entry(e.name, e.file));
        // Inserting at a fixed index while walking backwards keeps the given order: for {9, 10},
        // level10 goes in at index 2, then level9 pushes it to index 3. At least two unnumbered
        // scenes must come first for the index to exist. The levels share one map file, so tests
        // can tell them apart by scene name only.
        for (auto n = numbers.rbegin(); n != numbers.rend(); ++n)
            list["scenes"].insert(list["scenes"].begin() + 2, entry("level" + std::to_string(*n), "levels/level1.tmj"));
        // The process id keeps test processes that run side by side from writing over each other's
        // list.
        const auto path = std::filesystem::temp_directory_path() /
                          ("menus-build-list-" + std::to_string(::getpid()) + ".json");
        // The stream is a temporary, closed and flushed at the end of this statement. A named
        // stream would still be open when LoadBuildList reads the file.
        std::ofstream(path) << list.dump();
        world.scenes().LoadBuildList(path.string());
        std::filesystem::remove(path);
    }
};

// A stored value opens the levels below it, held within 1 to 20: 12 opens up to level 11, 40 stops
// at level 20, and -5 still leaves level 1 open.
struct LockCase {
    const char* name;
    std::optional<int> reached;  // "leverReached"; nothing when never stored
    int lastOpenLevel;           // the levels up to this one are open
};

class LevelLocks : public LevelSelect, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LevelLocks, OpenUpToTheFurthestLevelReached) {
    // All twenty slots get a level here, so a locked button can come only from the stored progress
    // and not from a gap in the build list.
    BuildListWithLevels(20);
    // With nullopt the key stays absent, which tests the default of a new save rather than a
    // stored zero.
    if (GetParam().reached) store().SetInt(keys::kLevelReached, *GetParam().reached);
    Open();
    ASSERT_EQ(selector().levelButtons.size(), 20u) << "ten buttons a chapter page";
    for (int level = 1; level <= 20; ++level) {
        const bool open = level <= GetParam().lastOpenLevel;
        EXPECT_EQ(Button(level).button->interactable, open) << "level " << level;
        EXPECT_EQ(Button(level).lockImg->activeSelf(), !open) << "the lock of level " << level;
    }
}

// GoogleTest appends the returned name to the test's name, so names must be unique within the
// suite and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Reached, LevelLocks,
                         ::testing::Values(LockCase{"NeverStored", std::nullopt, 1}, LockCase{"FirstLevelOnly", 2, 1},
                                           LockCase{"AfterWinningLevel1", 3, 2}, LockCase{"UpToLevel10", 11, 10},
                                           LockCase{"IntoChapter2", 12, 11}, LockCase{"Everything", 21, 20},
                                           LockCase{"BeyondTheLastLevel", 40, 20}, LockCase{"DamagedStillOpensTheFirst", -5, 1}),
                         [](const auto& test) { return std::string(test.param.name); });

// "Next" on a level's results: into the second chapter only once it is bought; before that it leads to the level
// select, which opens on the chapter's offer, instead of walking past its cover.
TEST_F(LevelSelect, NextWaitsAtTheSecondChaptersCoverUntilItIsBought) {
    // The rule looks at where "Next" would lead, not at crossing the border: level11 without the
    // purchase also goes to the level select, because level12 lies in the second chapter too.
    struct Case {
        const char* from;
        bool bought;
        const char* to;
    } cases[] = {{"level9", false, "level10"}, {"level10", false, "levelselect"}, {"level10", true, "level11"},
                 {"level11", false, "levelselect"}, {"level11", true, "level12"}};
    BuildListWithLevels({9, 10, 11, 12});
    for (const Case& c : cases) {
        // Writes 0 explicitly because the cases share one store. Without it, the purchase made for
        // the third case would still count in the fourth.
        store().SetInt(keys::kChapter2, c.bought ? 1 : 0);
        Load(c.from);
        game::levels::LoadNext(world.scenes());
        // Lets the requested scene change happen before the active scene's name is read.
        Frames();
        EXPECT_EQ(world.scenes().activeSceneName(), c.to) << "from " << c.from << (c.bought ? " bought" : " not bought");
    }
}

TEST_F(LevelSelect, OnlyNumberedLevelsOfTheBuildListOpen) {
    // Far past the last slot, so progress locks nothing and the build list alone decides which
    // buttons open.
    store().SetInt(keys::kLevelReached, 40);
    Open();  // the shipped list: its numbered levels, then practice, gallery, test, shop, wheel
    std::set<int> shipped;
    for (const auto& level : game::levels::All(world.scenes())) shipped.insert(level.number);
    // With an empty set the loop below would expect twenty locked buttons and could pass without
    // testing an open one.
    ASSERT_FALSE(shipped.empty());
    for (int level = 1; level <= 20; ++level)
        EXPECT_EQ(Button(level).button->interactable, shipped.count(level) == 1)
            << "level " << level << ": a slot opens only for a level of the build list";
    EXPECT_EQ(selector().levelButtons.size(), 20u);
}

TEST_F(LevelSelect, ButtonsShowTheBestRankAsABadgeAndTheSpirit) {
    store().SetFloat(keys::BestRank(1), 100.7f);  // read as 100: S
    store().SetInt(keys::SpiritFound(1), 1);
    store().SetFloat(keys::BestRank(2), 5000);     // no rank code
    // Progress 4 covers levels 1 to 3, so the two buttons checked below are not held back by it.
    store().SetInt(keys::kLevelReached, 4);
    Open();
    EXPECT_TRUE(Button(1).rankBadge->gameObject()->activeSelf());
    EXPECT_FALSE(Button(1).stringRank->gameObject()->activeSelf()) << "the badge stands for the letter";
    EXPECT_EQ(Button(1).stringRank->DisplayedText(), "S");
    EXPECT_FLOAT_EQ(Button(1).spirit->color.a, 1);
    // Level 2 has a stored rank value, yet no badge: 5000 matches none of the codes, so the letter
    // falls back to "-". Its spirit was never stored as found and stays at 0.3 alpha.
    EXPECT_FALSE(Button(2).rankBadge->gameObject()->activeSelf());
    EXPECT_EQ(Button(2).stringRank->DisplayedText(), "-");
    EXPECT_FLOAT_EQ(Button(2).spirit->color.a, 0.3f) << "dim until found";
}

TEST_F(LevelSelect, TheKeyboardStartsOnTheFurthestOpenLevel) {
    // A stored 3 means level 2 is the furthest open one, so the focus belongs on button 2, not
    // button 3.
    store().SetInt(keys::kLevelReached, 3);
    Open();
    EXPECT_EQ(selector().GetComponent<engine::Canvas>()->firstSelected.get(), Button(2).gameObject());
}

TEST_F(LevelSelect, RankLetters) {
    // The codes are exact powers of ten from 100 to 100000, compared after the fraction is
    // dropped: 100000.9 becomes 100000 and gives "C". Values between or outside them, such as 99,
    // give "-".
    const std::pair<float, const char*> cases[] = {{100, "S"}, {1000, "A"}, {10000, "B"}, {100000, "C"},
                                                   {100000.9f, "C"}, {0, "-"}, {99, "-"}, {10000000, "-"}};
    for (auto [code, letter] : cases) EXPECT_EQ(LevelButton::RankText(code), letter) << code;
}

TEST_F(LevelSelect, ChoosingAnOpenLevelFadesIntoIt) {
    // Nothing is stored, so this also shows that a new save can enter level 1.
    Open();
    Button(1).button->Click();
    // Long enough for the fade to finish; the scene changes only after it.
    Seconds(1.2f);
    EXPECT_EQ(world.scenes().activeSceneName(), "level1");
}

// The page follows the furthest open level, one below the stored value: 11 means level 10, still
// on page 1, while 12 means level 11, the first on page 2.
struct PageCase {
    const char* name;
    std::optional<int> reached;
    int chapter;
};

class OpeningPage : public LevelSelect, public ::testing::WithParamInterface<PageCase> {};

TEST_P(OpeningPage, OpensOnTheChapterOfTheFurthestLevel) {
    if (GetParam().reached) store().SetInt(keys::kLevelReached, *GetParam().reached);
    Open();
    EXPECT_EQ(pager().currentChapter(), GetParam().chapter);
    // No wait for a slide comes before this check, so the canvas has to stand on the right page as
    // soon as the screen opens.
    EXPECT_FLOAT_EQ(CanvasX(), pager().PagePosition(GetParam().chapter));
    EXPECT_EQ(pager().prevBtn->activeSelf(), GetParam().chapter > 1);
    EXPECT_EQ(pager().nextBtn->activeSelf(), GetParam().chapter < 2);
}

INSTANTIATE_TEST_SUITE_P(Reached, OpeningPage,
                         ::testing::Values(PageCase{"Fresh", std::nullopt, 1}, PageCase{"NineLevelsWon", 11, 1},
                                           PageCase{"TenLevelsWon", 12, 2}, PageCase{"AllWon", 22, 2}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(LevelSelect, PagingStopsAtBothEndsAndAlwaysLeadsBack) {
    Open();
    // Kept as the reference for later positions, so the test needs no fixed coordinates from the
    // scene.
    const float page1 = CanvasX();
    pager().SwitchChapter(-1);
    Seconds(0.5f);
    EXPECT_EQ(pager().currentChapter(), 1);
    EXPECT_FLOAT_EQ(CanvasX(), page1) << "paging before the first chapter does nothing";

    pager().SwitchChapter(1);
    Seconds(0.5f);
    EXPECT_EQ(pager().currentChapter(), 2);
    EXPECT_FLOAT_EQ(CanvasX(), page1 - pager().pageWidth);
    EXPECT_FALSE(pager().nextBtn->activeSelf());
    EXPECT_TRUE(pager().prevBtn->activeSelf()) << "the way back";

    // The presses come with no frame between them, so the limit has to hold on the chapter number
    // itself and not depend on a finished slide.
    for (int press = 0; press < 3; ++press) pager().SwitchChapter(1);
    pager().SwitchChapter(0);  // counts as next
    Seconds(0.5f);
    EXPECT_EQ(pager().currentChapter(), 2);
    EXPECT_FLOAT_EQ(CanvasX(), page1 - pager().pageWidth) << "paging past the last chapter does nothing";

    pager().SwitchChapter(-1);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(CanvasX(), page1);
    EXPECT_TRUE(pager().nextBtn->activeSelf());
    EXPECT_FALSE(pager().prevBtn->activeSelf());
}

TEST_F(LevelSelect, OnlyThePageShownTakesPart) {
    Open();
    ASSERT_EQ(pager().pages.size(), 2u);
    EXPECT_TRUE(pager().pages[0]->activeSelf());
    EXPECT_FALSE(pager().pages[1]->activeSelf()) << "out of sight, out of the focus's way";
    pager().SwitchChapter(1);
    // A few frames only, to look while the slide is still under way. By the 0.5 seconds further
    // down it has ended and the page left behind is switched off.
    Frames();
    EXPECT_TRUE(pager().pages[0]->activeSelf() && pager().pages[1]->activeSelf()) << "both while sliding";
    Seconds(0.5f);
    EXPECT_FALSE(pager().pages[0]->activeSelf());
}

TEST_F(LevelSelect, TheSecondChapterShowsItsLevelsAsTheyComeOverTheCaverns) {
    // The first chapter whole, the second with three of its levels so far.
    const std::set<int> made = {12, 15, 20};
    std::vector<int> numbers = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    numbers.insert(numbers.end(), made.begin(), made.end());
    BuildListWithLevels(numbers);
    store().SetInt(keys::kLevelReached, 40);
    // Together with the progress of 40 this removes the other reasons for a lock, so only the
    // build list can keep a button closed.
    store().SetInt(keys::kChapter2, 1);
    Open();
    ASSERT_EQ(pager().currentChapter(), 2);
    ASSERT_EQ(pager().pages.size(), 2u);
    // Climbs from the button through its parents until it meets the second page or runs out of
    // parents. A null result means the button hangs elsewhere. It reads pages[1], hence the size
    // check before it.
    auto onPage = [&](const LevelButton& b) {
        const engine::Transform* t = &b.gameObject()->transform;
        while (t && t != &pager().pages[1]->transform) t = t->parent();
        return t != nullptr;
    };
    for (int level = 11; level <= 20; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        LevelButton& b = Button(level);
        EXPECT_TRUE(onPage(b)) << "on the second page";
        EXPECT_EQ(b.numberText->DisplayedText(), std::to_string(level));
        EXPECT_EQ(b.button->interactable, made.count(level) == 1) << "open once it is in the build list";
        EXPECT_EQ(b.lockImg->activeSelf(), made.count(level) == 0);
    }
    Button(15).button->Click();
    Seconds(1.2f);
    // The name is what proves the right button was wired, since the map file is the same for the
    // numbered levels in this list.
    EXPECT_EQ(world.scenes().activeSceneName(), "level15");
}

TEST_F(LevelSelect, EachChapterHasItsCoverAndItsBackdrop) {
    store().SetInt(keys::kLevelReached, 40);
    Open();
    ASSERT_EQ(pager().backdrops.size(), 2u);
    // Compares file names without their folder. Without a slash find_last_of gives npos, and npos
    // + 1 wraps to 0, so the whole string is kept.
    auto picture = [](const engine::UIImage& image) {
        const std::string& file = image.sprite.file;
        return file.substr(file.find_last_of('/') + 1);
    };
    EXPECT_EQ(picture(*pager().backdrops[0]), "title_backdrop.svg") << "the meadow's night";
    EXPECT_EQ(picture(*pager().backdrops[1]), "caves_backdrop.svg") << "the caverns";
    for (int chapter = 1; chapter <= 2; ++chapter) {
        const engine::GameObject* art = nullptr;
        // Looks at the page's direct children only. If none is called "Art" the pointer stays null
        // and the assertion below stops the test before it is used.
        for (const engine::Transform* child : pager().pages[static_cast<size_t>(chapter - 1)]->transform.children())
            if (child->gameObject()->name == "Art") art = child->gameObject();
        ASSERT_NE(art, nullptr);
        EXPECT_EQ(picture(*art->GetComponent<engine::UIImage>()), "chapter" + std::to_string(chapter) + "_title.svg");
    }
    // A backdrop counts as shown when it is active along with its parents and practically opaque.
    // The margin below 1 leaves room for rounding in the fade.
    auto shown = [&](int chapter) {
        const engine::UIImage& b = *pager().backdrops[static_cast<size_t>(chapter - 1)];
        return b.gameObject()->activeInHierarchy() && b.color.a > 0.99f;
    };
    ASSERT_EQ(pager().currentChapter(), 2);
    EXPECT_TRUE(shown(2));
    EXPECT_FALSE(pager().backdrops[0]->gameObject()->activeSelf());
    pager().SwitchChapter(-1);
    // Caught early in the cross-fade, when both backdrops must be active. Switching the old one
    // off at once would leave a gap behind the new one while it is still faint.
    Frames(3);
    EXPECT_TRUE(pager().backdrops[0]->gameObject()->activeSelf() && pager().backdrops[1]->gameObject()->activeSelf())
        << "both while one fades into the other";
    Seconds(0.5f);
    EXPECT_TRUE(shown(1));
    EXPECT_FALSE(pager().backdrops[1]->gameObject()->activeSelf());
    pager().SwitchChapter(1);
    Seconds(0.5f);
    EXPECT_TRUE(shown(2));
    EXPECT_FALSE(pager().backdrops[0]->gameObject()->activeSelf());
}

class ChapterOffer : public LevelSelect {
protected:
    // The cover is looked up even when it is expected to be hidden, so the lookup by name has to
    // find inactive objects too.
    engine::GameObject& Cover() { return *Named("Cover"); }
    game::ProductItem& Offer() { return *Named("Buy")->GetComponent<game::ProductItem>(); }
    // The player pages to the second chapter and presses the cover's buy button.
    void Buy() {
        // Pages forward only from the first chapter, then waits out the slide, so the button is
        // pressed on a page that has come to rest.
        if (pager().currentChapter() == 1) pager().SwitchChapter(1);
        Seconds(0.5f);
        Named("Buy")->GetComponent<engine::UIButton>()->Click();
        Frames();
    }
};

TEST_F(ChapterOffer, TooFewGemsKeepTheCoverAndTheGems) {
    Open();
    // One gem short of the price of 150, the closest amount that must still be refused. The exact
    // count checked later also relies on starting with no gems.
    game::GemManager::Add(149);
    EXPECT_EQ(Offer().price, 150);
    EXPECT_EQ(Offer().priceText->DisplayedText(), "150");
    Buy();
    EXPECT_TRUE(Cover().activeSelf());
    EXPECT_EQ(game::GemManager::GetCount(), 149);
    // The default of 0 covers both a key never written and one written as 0; either way the
    // chapter is not owned.
    EXPECT_EQ(store().GetInt(keys::kChapter2, 0), 0);
}

TEST_F(ChapterOffer, EnoughGemsUncoverTheChapterAtOnce) {
    Open();
    game::GemManager::Add(170);
    Buy();
    EXPECT_FALSE(Cover().activeSelf()) << "no reload needed";
    // 170 gems minus the price of 150 leaves 20, so the price was taken exactly once.
    EXPECT_EQ(game::GemManager::GetCount(), 20);
    // The purchase must reach the store and not just hide the cover, since this key is what lets
    // "Next" enter the second chapter.
    EXPECT_EQ(store().GetInt(keys::kChapter2, 0), 1);
}

TEST_F(ChapterOffer, AnOwnedChapterHasNoCover) {
    store().SetInt(keys::kChapter2, 1);
    Open();
    pager().SwitchChapter(1);
    Seconds(0.5f);
    EXPECT_FALSE(Cover().activeSelf());
}

}  // namespace
