#pragma once
// The shipped test level (flat ground, no orbs) with everything the game gives a level (the shared level objects with the HUD and the
// advert overlay, the touch controls), run headless from the real assets. Tests set the store first, then load.
#include <gtest/gtest.h>

#include <string>

#include "../../engine/ui/UIFixture.h"
#include "engine/core/Assets.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/input/InputPrompts.h"
#include "engine/input/TouchControls.h"
#include "engine/services/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIText.h"
#include "game/core/GameSetup.h"
#include "game/flow/CheckpointController.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerInput.h"
#include "game/ui/UIManager.h"
#include "../../support/SourceDir.h"
#include "../support/ShippedGame.h"

namespace hud_testing {

inline constexpr float kFrame = 1.0f / 60.0f;

class HudLevel : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = testing_support::BeginShippedGameTest();
        game::PlayerInput::AnyKeyDown = false;
        touch = &world.AddSystem<engine::TouchControls>();
        // A phone: the player starts on the on-screen buttons.
        engine::InputPrompts::Of(world).SetLastDevice(engine::PromptDevice::Touch);
        game::InstallSystems(world, true);
        world.scenes().LoadBuildList(engine::Assets::Path("scenes.json"));
    }
    void TearDown() override {
        game::PlayerInput::AnyKeyDown = false;
        world.UnloadSceneObjects();
        engine::UIText::translate = nullptr;
        engine::UIText::fillPrompts = nullptr;
        engine::Assets::SetRoot(previousRoot_);
        engine::Services::Reset();
    }

    // Loads the test level now and runs its first frame.
    void LoadLevel() {
        world.scenes().LoadNow(world.scenes().Resolve("test"));
        Frames();
    }
    // Its place in the build list.
    int LevelIndex() { return world.scenes().Resolve("test").index; }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    engine::KeyValueStore& store() { return engine::Services::Store(); }
    game::UIManager& hud() { return *game::UIManager::instance; }

    // An object by name, active or not.
    engine::GameObject* Named(const std::string& name) const {
        for (engine::GameObject* o : world.AllObjects())
            if (o->name == name && !o->DestroyPending()) return o;
        return nullptr;
    }
    template <class T>
    T& Get(const std::string& objectName) {
        engine::GameObject* o = Named(objectName);
        EXPECT_NE(o, nullptr) << objectName;
        T* c = o ? o->GetComponent<T>() : nullptr;
        if (!c) throw std::runtime_error("no such component on " + objectName);
        return *c;
    }
    std::string TextOf(const std::string& objectName) { return Get<engine::UIText>(objectName).DisplayedText(); }

    // A mouse click at the middle of an element, as a player's tap lands on a phone-sized screen.
    void ClickOn(const std::string& name) {
        const SDL_Rect viewport{0, 0, 960, 540};
        ui_testing::SoftwareTarget target(960, 540);
        engine::UISystem::Of(world).Draw(target.renderer(), viewport);  // lays the canvases out for this screen
        const SDL_FRect box = Get<engine::RectTransform>(name).ScreenBounds();
        const float x = box.x + box.w / 2, y = box.y + box.h / 2;
        engine::UISystem::Of(world).HandleEvent(ui_testing::MouseDown(x, y), viewport);
        engine::UISystem::Of(world).HandleEvent(ui_testing::MouseUp(x, y), viewport);
    }
    // Share of the pixels of a box (reference canvas units, top-left origin) that differ between two pictures of
    // `pictureHeight` pixels.
    static double ChangedShare(SDL_Surface* a, SDL_Surface* b, SDL_Rect canvasBox, int pictureHeight) {
        const double k = static_cast<double>(pictureHeight) / 1080;
        const int x0 = static_cast<int>(canvasBox.x * k), y0 = static_cast<int>(canvasBox.y * k);
        const int x1 = static_cast<int>((canvasBox.x + canvasBox.w) * k), y1 = static_cast<int>((canvasBox.y + canvasBox.h) * k);
        int changed = 0, all = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++all) {
                const Uint32 pa = static_cast<const Uint32*>(a->pixels)[y * (a->pitch / 4) + x];
                const Uint32 pb = static_cast<const Uint32*>(b->pixels)[y * (b->pitch / 4) + x];
                changed += (pa & 0xFFFFFFu) != (pb & 0xFFFFFFu) ? 1 : 0;
            }
        return all ? static_cast<double>(changed) / all : 0;
    }

    // Draws the UI alone into a software picture (the level art is the render system's, not drawn here).
    void Draw(ui_testing::SoftwareTarget& target) {
        target.Clear();
        engine::UISystem::Of(world).Draw(target.renderer(), target.full());
    }

    engine::World world;
    engine::TouchControls* touch = nullptr;

private:
    std::string previousRoot_;
};

}  // namespace hud_testing
