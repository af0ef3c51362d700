// The demo scene loads from its JSON, draws, and its button, slider and toggle do what the scene binds.
#include "UIFixture.h"
#include "engine/core/Assets.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/ui/UIParticleBurst.h"

using namespace engine;
using namespace ui_testing;

namespace {

class DemoScene : public UITest {
protected:
    DemoScene() : target(1280, 720) {
        Layers::SetDefaults();
        Log::ClearCapture();
        viewport = target.full();
        world.scenes().LoadNow({-1, "ui_demo", Assets::Path("scenes/ui_demo.json")});
        Frame();
    }
    ~DemoScene() override { ui.ReleaseGraphics(); }
    template <class T>
    T* Get(const char* object) {
        GameObject* o = world.Find(object);
        EXPECT_NE(o, nullptr) << object;
        return o ? o->GetComponent<T>() : nullptr;
    }
    Vec2 CentreOf(const char* object) {
        UILayout::Build(world, viewport);
        const SDL_FRect b = Get<RectTransform>(object)->ScreenBounds();
        return {b.x + b.w / 2, b.y + b.h / 2};
    }
    SoftwareTarget target;
};

TEST_F(DemoScene, LoadsAndDrawsWithoutComplaint) {
    ui.Draw(target.renderer(), viewport);
    EXPECT_EQ(target.CountChanged(viewport), 1280 * 720) << "the background covers the canvas";
    // The title's yellow letters, on the dark background.
    UILayout::Build(world, viewport);
    const SDL_FRect title = Get<RectTransform>("Title")->ScreenBounds();
    int yellow = 0;
    for (int y = static_cast<int>(title.y); y < static_cast<int>(title.y + title.h); ++y)
        for (int x = static_cast<int>(title.x); x < static_cast<int>(title.x + title.w); ++x)
            if (target.Pixel(x, y).r > 200 && target.Pixel(x, y).b < 150) ++yellow;
    EXPECT_GT(yellow, 1000);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);
    EXPECT_EQ(Log::Count(LogLevel::Warning), 0);
}

TEST_F(DemoScene, TheControlsDoWhatTheSceneBinds) {
    const Vec2 play = CentreOf("Play Button");
    Send(MouseDown(play.x, play.y));
    Send(MouseUp(play.x, play.y));
    EXPECT_EQ(Get<UIText>("Status")->DisplayedText(), "Gems!");
    EXPECT_EQ(Get<UIParticleBurst>("Gem Burst")->ParticleCount(), 60);

    // The slider's value fills the health bar.
    const SDL_FRect track = Get<RectTransform>("Handle Slide Area")->ScreenBounds();
    const Vec2 quarter{track.x + track.w * 0.25f, track.y + track.h / 2};
    Send(MouseDown(quarter.x, quarter.y));
    Send(MouseUp(quarter.x, quarter.y));
    EXPECT_NEAR(Get<UISlider>("Health Slider")->value, 0.25f, 0.01f);
    EXPECT_NEAR(Get<UIImage>("Health Bar")->fillAmount, 0.25f, 0.01f);

    const Vec2 toggle = CentreOf("Hint Toggle");
    Send(MouseDown(toggle.x, toggle.y));
    Send(MouseUp(toggle.x, toggle.y));
    EXPECT_FALSE(Get<UIText>("Hint")->enabled());
    EXPECT_FALSE(Get<UIImage>("Check")->enabled());
}

TEST_F(DemoScene, KeyboardFocusStartsOnThePlayButton) {
    Send(Key(SDLK_UP));
    ASSERT_NE(ui.focused(), nullptr);
    EXPECT_EQ(ui.focused()->gameObject()->name, "Play Button") << "nothing above it: the first press stays there";
    Send(Key(SDLK_DOWN));
    EXPECT_EQ(ui.focused()->gameObject()->name, "Health Slider");
    Send(Key(SDLK_RIGHT));
    EXPECT_NEAR(Get<UISlider>("Health Slider")->value, 0.8f, 1e-4f);
    Send(Key(SDLK_DOWN));
    EXPECT_EQ(ui.focused()->gameObject()->name, "Hint Toggle");
    Send(Key(SDLK_SPACE));
    EXPECT_FALSE(Get<UIToggle>("Hint Toggle")->isOn);
}

}  // namespace
