// The pause menu, the settings, the controls screen and the layout editor drawn over the shipped first level,
// offscreen at a phone picture's size, in English and French. Each panel must cover its part of the picture and
// every label must fit its place. Set SETTINGS_PICTURES to a folder to keep the pictures.
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>

#include "PauseFixture.h"
#include "engine/input/InputRemap.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/services/Localization.h"
#include "engine/ui/UIFontCache.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

class SettingsPicture : public pause_testing::PauseLevel {
protected:
    void SetUp() override {
        PauseLevel::SetUp();
        world.AddSystem<engine::InputRemap>();
        auto target = engine::OffscreenTarget::Create(kWidth, kHeight);
        ASSERT_NE(target, nullptr);
        offscreen = target.get();
        world.GetSystem<engine::RenderSystem>()->SetTarget(std::move(target));
    }
    void TearDown() override {
        engine::UISystem::Of(world).ReleaseGraphics();
        PauseLevel::TearDown();
        world.GetSystem<engine::RenderSystem>()->SetTarget(nullptr);
    }
    void Language(const std::string& code) { UseLanguage(code); }
    SDL_Surface* Picture(const std::string& name) {
        SDL_Surface* picture = SDL_ConvertSurface(offscreen->Picture(), offscreen->Picture()->format, 0);
        if (const char* folder = std::getenv("SETTINGS_PICTURES")) {
            std::filesystem::create_directories(folder);
            IMG_SavePNG(picture, (std::filesystem::path(folder) / (name + ".png")).string().c_str());
        }
        return picture;
    }
    static double ChangedShare(SDL_Surface* a, SDL_Surface* b, SDL_Rect box) {
        return HudLevel::ChangedShare(a, b, box, kHeight);
    }
    // Every label of the panels fits on its line: wider text would be squeezed or cut.
    void ExpectLabelsFit(const std::string& canvasName) {
        for (engine::GameObject* o : world.AllObjects()) {
            auto* label = o->GetComponent<engine::UIText>();
            if (!label || !o->activeInHierarchy() || label->wrap) continue;
            bool inside = false;
            for (engine::GameObject* p = o; p; p = p->transform.parent() ? p->transform.parent()->gameObject() : nullptr)
                inside = inside || p->name == canvasName;
            if (!inside) continue;
            const auto* rect = o->GetComponent<engine::RectTransform>();
            // Measured at the canvas's own units: a font of fontSize pixels against the rectangle's width.
            TTF_Font* face = fonts.Get(label->font, label->bold, static_cast<int>(label->fontSize));
            int width = 0, height = 0;
            ASSERT_NE(face, nullptr);
            TTF_SizeUTF8(face, label->DisplayedText().c_str(), &width, &height);
            EXPECT_LE(width, rect->rect().width + 2) << o->name << ": \"" << label->DisplayedText() << "\"";
        }
    }

    engine::OffscreenTarget* offscreen = nullptr;
    engine::UIFontCache fonts;
};

TEST_F(SettingsPicture, EachPanelInEnglishAndFrench) {
    for (const char* code : {"en", "fr"}) {
        SCOPED_TRACE(code);
        const std::string lang = code;
        Language(code);
        world.scenes().LoadNow(world.scenes().Resolve("level1"));
        Idle(70);
        SDL_Surface* play = Picture("play_" + lang);
        PressEscape();
        SDL_Surface* paused = Picture("pause_" + lang);
        EXPECT_GT(ChangedShare(play, paused, {560, 190, 800, 700}), 0.9) << "the pause panel";
        ExpectLabelsFit("Pause Canvas");

        settings().Open();
        Idle(30);
        SDL_Surface* open = Picture("settings_" + lang);
        EXPECT_GT(ChangedShare(paused, open, {140, 100, 1640, 900}), 0.6) << "the settings panel";
        ExpectLabelsFit("Settings Canvas");

        settings().OpenControls();
        Idle(2);
        SDL_Surface* controls = Picture("controls_" + lang);
        EXPECT_GT(ChangedShare(open, controls, {320, 40, 1280, 1000}), 0.5) << "the controls screen";
        ExpectLabelsFit("Controls Canvas");
        PressEscape();

        settings().OpenLayout();
        Idle(2);
        SDL_Surface* layout = Picture("layout_" + lang);
        EXPECT_GT(ChangedShare(open, layout, {440, 90, 1040, 440}), 0.5) << "the editor's panel";
        ExpectLabelsFit("Layout Canvas");
        PressEscape();
        PressEscape();
        PressEscape();
        for (SDL_Surface* s : {play, paused, open, controls, layout}) SDL_FreeSurface(s);
    }
}

}  // namespace
