// Every menu screen drawn offscreen at the size of a phone picture (1280 x 720). A screen must fill the picture,
// and the states that matter must show: a locked level differs from an open one, an owned shop card from one
// on sale. Set MENU_PICTURES to a folder to keep the pictures.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "MenuFixture.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/UISystem.h"
#include "game/flow/SaveKeys.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

class MenuPicture : public menu_testing::MenuScene {
protected:
    void SetUp() override {
        MenuScene::SetUp();
        auto target = engine::OffscreenTarget::Create(kWidth, kHeight);
        ASSERT_NE(target, nullptr);
        offscreen = target.get();
        world.GetSystem<engine::RenderSystem>()->SetTarget(std::move(target));
    }
    void TearDown() override {
        engine::UISystem::Of(world).ReleaseGraphics();
        MenuScene::TearDown();
        world.GetSystem<engine::RenderSystem>()->SetTarget(nullptr);
    }
    // The screen once its fade-in is over.
    SDL_Surface* Shot(const std::string& scene, const std::string& name) {
        Load(scene);
        Seconds(1.2f);
        SDL_Surface* picture = SDL_ConvertSurface(offscreen->Picture(), offscreen->Picture()->format, 0);
        if (const char* folder = std::getenv("MENU_PICTURES")) {
            std::filesystem::create_directories(folder);
            IMG_SavePNG(picture, (std::filesystem::path(folder) / (name + ".png")).string().c_str());
        }
        shots.push_back(picture);
        return picture;
    }
    static Uint32 Pixel(SDL_Surface* s, int x, int y) {
        return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x] & 0xFFFFFFu;
    }
    // Different colours in the picture: a screen that failed to draw is one flat colour.
    static size_t Colours(SDL_Surface* s) {
        std::set<Uint32> seen;
        for (int y = 0; y < kHeight; y += 8)
            for (int x = 0; x < kWidth; x += 8) seen.insert(Pixel(s, x, y));
        return seen.size();
    }
    // Share of the pixels of a box (reference canvas units from the top-left, centred canvas) that differ.
    static double ChangedShare(SDL_Surface* a, SDL_Surface* b, SDL_Rect box) {
        const double k = static_cast<double>(kHeight) / 1080;
        int changed = 0, all = 0;
        for (int y = static_cast<int>(box.y * k); y < static_cast<int>((box.y + box.h) * k); ++y)
            for (int x = static_cast<int>(box.x * k); x < static_cast<int>((box.x + box.w) * k); ++x, ++all)
                changed += Pixel(a, x, y) != Pixel(b, x, y) ? 1 : 0;
        return all ? static_cast<double>(changed) / all : 0;
    }
    // Where the button of a level of the first ten is drawn: a grid of five columns 172 units apart and two
    // rows 230 apart, centred right of the chapter art.
    static SDL_Rect ButtonBox(int level) {
        const int col = (level - 1) % 5, row = (level - 1) / 5;
        const int x = 960 + 210 + (col - 2) * 172, y = 570 - 115 + row * 230;
        return {x - 84, y - 84, 168, 168};
    }
    std::vector<SDL_Surface*> shots;
    engine::OffscreenTarget* offscreen = nullptr;

public:
    ~MenuPicture() override {
        for (SDL_Surface* s : shots) SDL_FreeSurface(s);
    }
};

TEST_F(MenuPicture, EveryScreenDraws) {
    for (const char* scene : {"mainmenu", "levelselect", "shop", "wheel"})
        EXPECT_GT(Colours(Shot(scene, scene)), 200u) << scene;
}

TEST_F(MenuPicture, LockedLevelsShowTheirLock) {
    SDL_Surface* fresh = Shot("levelselect", "levelselect_fresh");
    store().SetInt(game::keys::kLevelReached, 3);
    SDL_Surface* second = Shot("levelselect", "levelselect_two_open");
    EXPECT_GT(ChangedShare(fresh, second, ButtonBox(2)), 0.2) << "its lock and face change once it opens";
    EXPECT_LT(ChangedShare(fresh, second, ButtonBox(5)), 0.02) << "a level still locked looks the same";
}

TEST_F(MenuPicture, TheSecondChapterWithAndWithoutItsCover) {
    store().SetInt(game::keys::kLevelReached, 12);
    SDL_Surface* covered = Shot("levelselect", "levelselect_chapter2_covered");
    store().SetInt(game::keys::kChapter2, 1);
    SDL_Surface* owned = Shot("levelselect", "levelselect_chapter2_owned");
    EXPECT_GT(ChangedShare(covered, owned, {960 + 210 - 400, 570 - 230, 800, 460}), 0.5);
}

TEST_F(MenuPicture, AnOwnedCardLooksOwned) {
    SDL_Surface* sale = Shot("shop", "shop_for_sale");
    store().SetInt(game::keys::kBow, 1);
    SDL_Surface* owned = Shot("shop", "shop_bow_owned");
    const SDL_Rect bowCard{960 - 660 - 150, 540 + 20 - 220, 300, 440};
    const SDL_Rect jumpCard{960 - 330 - 150, 540 + 20 - 220, 300, 440};
    EXPECT_GT(ChangedShare(sale, owned, bowCard), 0.1);
    EXPECT_LT(ChangedShare(sale, owned, jumpCard), 0.02);
}

}  // namespace
