#pragma once
// The shipped test level with the pause menu and the settings, driven as a player would: named inputs fed frame by
// frame, taps on the panels' buttons at a phone-sized screen.
#include <map>
#include <string>

#include "HudFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/services/Localization.h"
#include "engine/ui/RectTransform.h"
#include "game/level/CameraShake.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/SettingsUI.h"

namespace pause_testing {

class PauseLevel : public hud_testing::HudLevel {
protected:
    void TearDown() override {
        game::CameraShake::enabled = true;
        HudLevel::TearDown();
    }

    // One frame with these device inputs held (every other input released).
    void FrameWith(const std::map<std::string, float>& held) {
        engine::Input& input = world.input();
        input.BeginFeed();
        for (const auto& [name, value] : held) input.device().Set(name, value);
        input.Latch();
        world.Step(hud_testing::kFrame);
    }
    void Idle(int frames = 1) {
        for (int i = 0; i < frames; ++i) FrameWith({});
    }
    // Esc (or Start) pressed for a frame, then let go.
    void PressEscape() {
        FrameWith({{"Escape", 1}});
        Idle();
    }
    // A tap at the middle of an element of the panels.
    void Tap(const std::string& name) { ClickOn(name); }
    bool Shown(const std::string& name) {
        engine::GameObject* o = Named(name);
        return o && o->activeInHierarchy();
    }
    game::PauseMenu& pause() { return *world.FindObjectOfType<game::PauseMenu>(); }
    game::SettingsUI& settings() { return *world.FindObjectOfType<game::SettingsUI>(); }
    float Mixer(const char* parameter) {
        float db = 0;
        engine::AudioSystem::Of(world)->mixer().GetFloat(parameter, &db);
        return db;
    }
    float LevelClock() { return game::GameManager::current->totalGameTime; }
    // The interface in a language of the shipped texts, as the language screen sets it.
    void UseLanguage(const std::string& code) {
        auto texts = std::make_shared<engine::Localization>(engine::Assets::Path("i18n"));
        ASSERT_TRUE(texts->SetLanguage(code));
        engine::Services::SetLocalization(texts);
        engine::UIText::translate = [](const std::string& key) { return engine::Services::localization()->Text(key); };
        engine::UIText::RefreshAll();
    }
    // The clock runs from the player's first input.
    void StartClock() { game::PlayerInput::AnyKeyDown = true; }
};

}  // namespace pause_testing
