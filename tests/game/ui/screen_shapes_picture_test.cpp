// The level with its HUD, the lose menu and the results drawn offscreen at the shapes of a 16:9 screen, a 20:9
// phone, a 21:9 phone and a 4:3 tablet: the picture reaches every edge (no black bars), the HUD sits in the
// screen's top corners, the on-screen buttons in its bottom corners where the fingers that press them land.
// Set HUD_PICTURES to a folder to keep the pictures.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "HudFixture.h"
#include "engine/input/TouchControls.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "game/flow/GameManager.h"
#include "game/flow/SaveKeys.h"
#include "game/player/Player.h"

namespace {

using game::UIManager;

struct Shape {
    const char* name;
    int width, height;
};

class ScreenShapePicture : public hud_testing::HudLevel, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        HudLevel::SetUp();
        store().SetInt(game::keys::kBow, 1);
        store().SetInt(game::keys::kHeavyAttack, 1);
        auto target = engine::OffscreenTarget::Create(GetParam().width, GetParam().height);
        ASSERT_NE(target, nullptr);
        offscreen = target.get();
        render().SetTarget(std::move(target));
        touch->SetScreenSize(GetParam().width, GetParam().height);
    }
    void TearDown() override {
        engine::UISystem::Of(world).ReleaseGraphics();
        HudLevel::TearDown();
        render().SetTarget(nullptr);
    }
    engine::RenderSystem& render() { return *world.GetSystem<engine::RenderSystem>(); }

    SDL_Surface* Picture(const std::string& state) {
        SDL_Surface* picture = offscreen->Picture();
        if (const char* folder = std::getenv("HUD_PICTURES")) {
            std::filesystem::create_directories(folder);
            const std::string file = state + "_" + GetParam().name + ".png";
            IMG_SavePNG(picture, (std::filesystem::path(folder) / file).string().c_str());
        }
        return picture;
    }

    // A bar is a whole row or column of pure black at the picture's edge.
    static bool BlackLine(SDL_Surface* s, int x0, int y0, int dx, int dy, int count) {
        for (int i = 0; i < count; ++i) {
            const Uint32 p = static_cast<const Uint32*>(s->pixels)[(y0 + i * dy) * (s->pitch / 4) + x0 + i * dx];
            if ((p & 0xFFFFFFu) != 0) return false;
        }
        return true;
    }
    static void ExpectNoBars(SDL_Surface* s, const std::string& state) {
        EXPECT_FALSE(BlackLine(s, 0, 0, 0, 1, s->h)) << state << ": a bar on the left";
        EXPECT_FALSE(BlackLine(s, s->w - 1, 0, 0, 1, s->h)) << state << ": a bar on the right";
        EXPECT_FALSE(BlackLine(s, 0, 0, 1, 0, s->w)) << state << ": a bar at the top";
        EXPECT_FALSE(BlackLine(s, 0, s->h - 1, 1, 0, s->w)) << state << ": a bar at the bottom";
    }

    // How far an element's box keeps from the screen's edges, in reference units (1080 to the height of a
    // 16:9 screen): the same at every shape for what is anchored to a corner.
    struct Margins {
        float left, right, top, bottom;
    };
    Margins MarginsOf(const std::string& name) {
        const SDL_FRect box = Get<engine::RectTransform>(name).ScreenBounds();
        const float scale = engine::TouchControls::ScaleFor(static_cast<float>(GetParam().width), static_cast<float>(GetParam().height));
        return {box.x / scale, (GetParam().width - box.x - box.w) / scale, box.y / scale,
                (GetParam().height - box.y - box.h) / scale};
    }

    engine::OffscreenTarget* offscreen = nullptr;
};

TEST_P(ScreenShapePicture, LevelAndHudFillTheScreenWithTheControlsInItsCorners) {
    LoadLevel();
    Seconds(1.2f);  // the fade-in over
    UIManager::UpdateOrbUI(2, 5);
    Frames();
    ExpectNoBars(Picture("level_hud"), "in play");
    EXPECT_EQ(render().viewport().w, GetParam().width);
    EXPECT_EQ(render().viewport().h, GetParam().height);

    // The HUD along the top, in the corners.
    EXPECT_NEAR(MarginsOf("Heart 1").left, 40, 2) << "the hearts at the top-left corner";
    EXPECT_LT(MarginsOf("Heart 1").top, 80);
    EXPECT_LT(MarginsOf("Pause Button").right, 100) << "the pause button at the top-right corner";
    EXPECT_LT(MarginsOf("Pause Button").top, 80);

    // The buttons at the bottom corners, as far from them as the factory layout puts them.
    const float half = 200 * 1.1f / 2;  // half a button at the factory size and scale
    EXPECT_NEAR(MarginsOf("Left").left, 150 - half, 2);
    EXPECT_NEAR(MarginsOf("Left").bottom, 160 - half, 2);
    EXPECT_NEAR(MarginsOf("Jump").right, 200 - half, 2);
    EXPECT_NEAR(MarginsOf("Jump").bottom, 160 - half, 2);
    // And a finger on the picture of a button presses that button.
    for (const char* name : {"Left", "Jump", "Heavy Attack"}) {
        const SDL_FRect box = Get<engine::RectTransform>(name).ScreenBounds();
        SDL_Event e{};
        e.type = SDL_FINGERDOWN;
        e.tfinger.fingerId = 5;
        e.tfinger.x = (box.x + box.w / 2) / GetParam().width;
        e.tfinger.y = (box.y + box.h / 2) / GetParam().height;
        touch->HandleEvent(e);
        const int held = touch->ButtonAt(touch->ScreenToCanvas({box.x + box.w / 2, box.y + box.h / 2}));
        ASSERT_GE(held, 0) << name;
        EXPECT_TRUE(touch->IsHeld(touch->buttons()[static_cast<size_t>(held)].input)) << name;
        e.type = SDL_FINGERUP;
        touch->HandleEvent(e);
    }
}

TEST_P(ScreenShapePicture, LoseAndResultsMenusCoverTheScreen) {
    LoadLevel();
    Seconds(1.2f);
    game::Player::currentHealth = 0;
    world.FindObjectOfType<game::Player>()->isDead = true;
    game::GameManager::PlayerDied();
    Frames();
    ExpectNoBars(Picture("lose"), "the lose menu");

    LoadLevel();
    Seconds(1.2f);
    UIManager::ShowLevelCompleteInfo(65.4f, true, "S");
    Seconds(0.4f);
    ExpectNoBars(Picture("results"), "the results");
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenShapePicture,
                         ::testing::Values(Shape{"Hd16x9", 1280, 720}, Shape{"Phone20x9", 2400, 1080},
                                           Shape{"Wide21x9", 2560, 1080}, Shape{"Tablet4x3", 2048, 1536}),
                         [](const ::testing::TestParamInfo<Shape>& shape) { return std::string(shape.param.name); });

}  // namespace
