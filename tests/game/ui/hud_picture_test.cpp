// The HUD drawn over the shipped first level, offscreen at the size of a phone picture (1280 x 720): in play with
// every counter and button, with the alert, the lose menu, the results and the advert, in English and French.
// Each state must change its own part of the picture. Set HUD_PICTURES to a folder to keep the pictures.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "HudFixture.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/services/LocalAdProvider.h"
#include "engine/services/Localization.h"
#include "engine/ui/UIButton.h"
#include "game/flow/GemManager.h"
#include "game/flow/SaveKeys.h"
#include "game/player/Player.h"

namespace {

using game::UIManager;

constexpr int kWidth = 1280, kHeight = 720;

class HudPicture : public hud_testing::HudLevel {
protected:
    void SetUp() override {
        HudLevel::SetUp();
        for (const char* ability : {game::keys::kLightAttack, game::keys::kHeavyAttack, game::keys::kBow})
            store().SetInt(ability, 1);
        store().SetInt(game::keys::kMaxHealth, 5);
        engine::LocalAdOptions options;
        options.loadDelaySeconds = 0.1;
        options.countdownSeconds = 5;
        engine::Services::SetAds(std::make_shared<engine::LocalAdProvider>(options));
        engine::BuildSettings settings;
        settings.ads.rewardedReviveUnitId = "revive-unit";
        engine::Services::SetSettings(settings);
        auto target = engine::OffscreenTarget::Create(kWidth, kHeight);
        ASSERT_NE(target, nullptr);
        offscreen = target.get();
        render().SetTarget(std::move(target));
    }
    void TearDown() override {
        engine::UISystem::Of(world).ReleaseGraphics();
        HudLevel::TearDown();
        render().SetTarget(nullptr);
    }
    engine::RenderSystem& render() { return *world.GetSystem<engine::RenderSystem>(); }

    void French() {
        auto texts = std::make_shared<engine::Localization>(engine::Assets::Path("i18n"));
        ASSERT_TRUE(texts->SetLanguage("fr"));
        engine::Services::SetLocalization(texts);
        engine::UIText::translate = [](const std::string& key) { return engine::Services::localization()->Text(key); };
        engine::UIText::RefreshAll();
    }
    // The level in play, the fade-in over, with something on every counter.
    void Play() {
        LoadLevel();
        Seconds(1.2f);
        UIManager::UpdateHeathUI(4, 5);
        UIManager::UpdateOrbUI(3, 7);
        UIManager::UpdateKeyUI(1);
        UIManager::UpdateTimeUI(65.4f);
        game::GemManager::Add(245);
        Frames();
    }
    void Die() {
        game::Player::currentHealth = 0;
        world.FindObjectOfType<game::Player>()->isDead = true;
        game::GameManager::PlayerDied();
    }
    // The last frame drawn, kept as a PNG when HUD_PICTURES names a folder.
    SDL_Surface* Picture(const std::string& name) {
        SDL_Surface* picture = offscreen->Picture();
        if (const char* folder = std::getenv("HUD_PICTURES")) {
            std::filesystem::create_directories(folder);
            IMG_SavePNG(picture, (std::filesystem::path(folder) / (name + ".png")).string().c_str());
        }
        return picture;
    }
    SDL_Surface* Copy(SDL_Surface* s) { return SDL_ConvertSurface(s, s->format, 0); }
    static double ChangedShare(SDL_Surface* a, SDL_Surface* b, SDL_Rect canvasBox) {
        return HudLevel::ChangedShare(a, b, canvasBox, kHeight);
    }

    engine::OffscreenTarget* offscreen = nullptr;
};

TEST_F(HudPicture, EveryStateDrawsItsPart) {
    Play();
    SDL_Surface* play = Copy(Picture("hud_play"));
    const SDL_Rect centre{560, 240, 800, 600}, alertBand{480, 150, 960, 144};
    // The same frame without the HUD: in play it leaves the middle of the screen to the level.
    hud().gameObject()->SetActive(false);
    Frames();
    SDL_Surface* bare = Copy(Picture("hud_none"));
    hud().gameObject()->SetActive(true);
    Frames();
    EXPECT_LT(ChangedShare(play, bare, centre), 0.05) << "only the level (and its moving player) in the middle";
    EXPECT_GT(ChangedShare(play, bare, {0, 0, 1920, 160}), 0.05) << "the counters along the top are the HUD's";
    SDL_FreeSurface(bare);

    UIManager::ShowAlert();
    Frames();
    EXPECT_GT(ChangedShare(play, Picture("hud_alert"), alertBand), 0.5) << "the ribbon and its text";

    hud().alert->SetActive(false);
    Die();
    Frames();
    SDL_Surface* lose = Copy(Picture("hud_lose"));
    EXPECT_GT(ChangedShare(play, lose, centre), 0.8) << "the lose menu's panel";
    EXPECT_GT(ChangedShare(play, lose, {0, 0, 300, 1080}), 0.5) << "the veil over the level";

    Get<engine::UIButton>("Advert Button").Click();
    Seconds(0.5f);
    EXPECT_GT(ChangedShare(lose, Picture("hud_advert"), {0, 0, 1920, 1080}), 0.8) << "the advert covers everything";
    SDL_FreeSurface(lose);
    SDL_FreeSurface(play);
}

TEST_F(HudPicture, TheResultsPanelInEnglishAndFrench) {
    for (bool french : {false, true}) {
        if (french) French();
        Play();
        SDL_Surface* play = Copy(Picture(french ? "hud_play_fr" : "hud_play_en"));
        UIManager::ShowAlert();
        Frames();
        EXPECT_GT(ChangedShare(play, Picture(french ? "hud_alert_fr" : "hud_alert_en"), {480, 150, 960, 144}), 0.5);
        hud().alert->SetActive(false);
        UIManager::ShowLevelCompleteInfo(65.4f, true, "S");
        Frames();
        // While the panel pops in, the veil already darkens the whole screen, corners and HUD too.
        EXPECT_GT(ChangedShare(play, Picture(french ? "hud_results_popin_fr" : "hud_results_popin_en"), {0, 0, 300, 1080}), 0.8);
        Seconds(0.4f);
        EXPECT_GT(ChangedShare(play, Picture(french ? "hud_results_fr" : "hud_results_en"), {460, 160, 1000, 760}), 0.8);
        SDL_FreeSurface(play);
    }
    // And the lose menu in French, whose captions are the longest.
    Play();
    SDL_Surface* play = Copy(offscreen->Picture());
    Die();
    Frames();
    EXPECT_GT(ChangedShare(play, Picture("hud_lose_fr"), {560, 220, 800, 640}), 0.8);
    SDL_FreeSurface(play);
}

}  // namespace
