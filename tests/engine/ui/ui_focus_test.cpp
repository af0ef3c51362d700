// Keyboard and gamepad focus: where it starts, moving to the nearest element in a direction, what it skips,
// confirming, and the highlighted tint of the focused button.
#include "UIFixture.h"

using namespace engine;
using namespace ui_testing;

namespace {

class Focus : public UITest {
protected:
    // A 2x2 grid of buttons, plus a wide one below; each counts its clicks by name.
    void SetUp() override {
        canvasObject = MakeCanvas();
        struct Place {
            const char* name;
            Vec2 centre;
        };
        for (const Place p : {Place{"TopLeft", {700, 700}}, Place{"TopRight", {1200, 700}}, Place{"BottomLeft", {700, 450}},
                              Place{"BottomRight", {1200, 450}}, Place{"Wide", {950, 200}}}) {
            UIButton* b = MakeButton(canvasObject, p.name, p.centre, p.name == std::string("Wide") ? Vec2{700, 100} : Vec2{200, 100});
            b->onClick.AddListener([this, name = std::string(p.name)] { clicked.push_back(name); });
            buttons[p.name] = b;
        }
    }
    std::string FocusedName() const { return ui.focused() ? ui.focused()->gameObject()->name : "none"; }

    GameObject* canvasObject = nullptr;
    std::map<std::string, UIButton*> buttons;
    std::vector<std::string> clicked;
};

TEST_F(Focus, ArrowsWalkTheGridAndEnterConfirms) {
    EXPECT_EQ(FocusedName(), "none");
    EXPECT_FALSE(Send(Key(SDLK_RETURN))) << "nothing to confirm before anything has the focus";
    EXPECT_TRUE(Send(Key(SDLK_DOWN)));
    EXPECT_EQ(FocusedName(), "BottomLeft") << "the first move starts from the top-left button";
    struct Step {
        SDL_Keycode key;
        const char* expected;
    };
    for (const Step s : {Step{SDLK_UP, "TopLeft"}, Step{SDLK_RIGHT, "TopRight"}, Step{SDLK_DOWN, "BottomRight"}, Step{SDLK_LEFT, "BottomLeft"},
                         Step{SDLK_DOWN, "Wide"}, Step{SDLK_UP, "BottomLeft"}, Step{SDLK_UP, "TopLeft"},
                         Step{SDLK_UP, "TopLeft"} /* nothing above: stays */, Step{SDLK_LEFT, "TopLeft"}}) {
        EXPECT_TRUE(Send(Key(s.key)));
        EXPECT_EQ(FocusedName(), s.expected);
    }
    EXPECT_TRUE(Send(Key(SDLK_RETURN)));
    Send(Key(SDLK_RIGHT));
    EXPECT_TRUE(Send(Key(SDLK_SPACE)));
    Send(Key(SDLK_DOWN));
    EXPECT_TRUE(Send(Key(SDLK_KP_ENTER)));
    EXPECT_EQ(clicked, (std::vector<std::string>{"TopLeft", "TopRight", "BottomRight"}));

    // Held keys repeat: arrows keep moving, a held Enter does not press again.
    SDL_Event held = Key(SDLK_RETURN);
    held.key.repeat = 1;
    EXPECT_FALSE(Send(held));
    held = Key(SDLK_LEFT);
    held.key.repeat = 1;
    EXPECT_TRUE(Send(held));
    EXPECT_EQ(FocusedName(), "BottomLeft");
    EXPECT_EQ(clicked.size(), 3u);
}

TEST_F(Focus, TheGamepadMovesAndConfirmsToo) {
    Send(PadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
    Send(PadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
    EXPECT_EQ(FocusedName(), "TopRight");
    SDL_Event stick{};
    stick.type = SDL_CONTROLLERAXISMOTION;
    stick.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    stick.caxis.value = 30000;
    EXPECT_TRUE(Send(stick));
    EXPECT_FALSE(Send(stick)) << "holding the stick moves once";
    EXPECT_EQ(FocusedName(), "BottomRight");
    stick.caxis.value = 0;
    Send(stick);
    stick.caxis.value = 30000;
    Send(stick);
    EXPECT_EQ(FocusedName(), "Wide");
    EXPECT_TRUE(Send(PadButton(SDL_CONTROLLER_BUTTON_A)));
    EXPECT_EQ(clicked, (std::vector<std::string>{"Wide"}));
}

// A title screen whose prompt line says "Enter choose": the first Enter or pad A, before any arrow, lights up
// the element the menu names as its first without pressing it; the next one chooses it.
TEST_F(Focus, TheFirstConfirmLightsUpTheMenusNamedFirstElement) {
    canvasObject->GetComponent<Canvas>()->firstSelected = buttons["BottomRight"]->gameObject();
    for (const SDL_Event confirm : {Key(SDLK_RETURN), PadButton(SDL_CONTROLLER_BUTTON_A), Key(SDLK_SPACE)}) {
        ui.SetFocus(nullptr);
        EXPECT_TRUE(Send(confirm));
        EXPECT_EQ(FocusedName(), "BottomRight");
        EXPECT_TRUE(clicked.empty()) << "nothing is chosen blind";
    }
    EXPECT_TRUE(Send(Key(SDLK_RETURN)));
    EXPECT_EQ(clicked, (std::vector<std::string>{"BottomRight"}));
    Send(Key(SDLK_LEFT));
    EXPECT_TRUE(Send(Key(SDLK_SPACE)));
    EXPECT_EQ(clicked.back(), "BottomLeft") << "once the focus has moved, confirm follows it";
}

TEST_F(Focus, FocusSkipsWhatCannotBeUsedOrReached) {
    buttons["TopRight"]->interactable = false;
    buttons["BottomLeft"]->navigable = false;
    // A panel covers the wide button.
    MakeImage(canvasObject, "Cover", {950, 200}, {800, 150});
    Send(Key(SDLK_RIGHT));
    EXPECT_EQ(FocusedName(), "BottomRight") << "from the top-left, the disabled neighbour is skipped for the next one";
    Send(Key(SDLK_DOWN));
    EXPECT_EQ(FocusedName(), "BottomRight") << "the covered button cannot take the focus";
    Send(Key(SDLK_LEFT));
    EXPECT_EQ(FocusedName(), "TopLeft") << "the button that keeps out of navigation is skipped";
}

TEST_F(Focus, StartsAtFirstSelectedOnTheTopmostCanvasThatHasButtons) {
    GameObject* popup = MakeCanvas("Popup", 2);
    // A modal backdrop: the menu below is out of reach while the popup shows.
    GameObject* backdrop = MakeElement(popup, "Backdrop", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    backdrop->AddComponent<UIImage>()->color = {0, 0, 0, 0.5f};
    UIButton* yes = MakeButton(popup, "Yes", {300, 900});
    UIButton* no = MakeButton(popup, "No", {1700, 900});
    popup->GetComponent<Canvas>()->firstSelected = no->gameObject();
    Send(Key(SDLK_UP));
    EXPECT_EQ(FocusedName(), "No");
    Send(Key(SDLK_LEFT));
    EXPECT_EQ(FocusedName(), "Yes");
    Send(Key(SDLK_DOWN));
    EXPECT_EQ(FocusedName(), "Yes") << "the buttons under the backdrop cannot take the focus";
    (void)yes;
    popup->SetActive(false);
    Send(Key(SDLK_UP));
    EXPECT_EQ(FocusedName(), "TopLeft") << "a hidden focus starts again on what is shown";
}

// A HUD over play lets the keys steer the player.
TEST_F(Focus, ACanvasWithoutNavigationLeavesTheKeysAlone) {
    canvasObject->GetComponent<Canvas>()->navigation = false;
    EXPECT_FALSE(Send(Key(SDLK_RIGHT)));
    EXPECT_FALSE(Send(Key(SDLK_SPACE)));
    EXPECT_EQ(FocusedName(), "none");
    EXPECT_FALSE(Send(Key(SDLK_ESCAPE)));
}

TEST_F(Focus, TheFocusedButtonShowsItsHighlightedTint) {
    SoftwareTarget target(1920, 1080);
    UIButton* topLeft = buttons["TopLeft"];
    topLeft->highlightedColor = {0.5f, 0.5f, 0.5f, 1};
    ui.Draw(target.renderer(), target.full());
    EXPECT_EQ(topLeft->TintedGraphic()->tint(), Color::White());
    Send(Key(SDLK_UP));  // nothing above the top-left button: the focus shows there
    ui.Draw(target.renderer(), target.full());
    EXPECT_EQ(topLeft->TintedGraphic()->tint(), topLeft->highlightedColor);
    EXPECT_EQ(target.Pixel(700, 1080 - 700).r, 128);
    // A press with a pointer ends keyboard focus.
    ClickAt({1200, 450});
    ui.Draw(target.renderer(), target.full());
    EXPECT_EQ(topLeft->TintedGraphic()->tint(), Color::White());
    EXPECT_EQ(FocusedName(), "none");
}

TEST_F(Focus, AFocusedSliderTakesLeftAndRightForItsValue) {
    GameObject* sliderObject = MakeImage(canvasObject, "Volume", {1200, 950}, {600, 40});
    auto* slider = sliderObject->AddComponent<UISlider>();
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->value = 5;
    slider->wholeNumbers = true;
    canvasObject->GetComponent<Canvas>()->firstSelected = sliderObject;
    Send(Key(SDLK_RIGHT));
    ASSERT_EQ(FocusedName(), "Volume");
    EXPECT_EQ(slider->value, 6) << "the first press already moves it";
    Send(Key(SDLK_RIGHT));
    Send(Key(SDLK_RIGHT));
    EXPECT_EQ(slider->value, 8);
    Send(Key(SDLK_LEFT));
    EXPECT_EQ(slider->value, 7);
    Send(Key(SDLK_DOWN));
    EXPECT_EQ(FocusedName(), "TopRight") << "up and down still move the focus off a horizontal slider";
}

TEST_F(Focus, TheMouseMovesTheFocusToWhatItHovers) {
    SoftwareTarget target(1920, 1080);
    ui.Draw(target.renderer(), target.full());
    const auto move = [&](Vec2 canvas) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = static_cast<Sint32>(canvas.x);
        e.motion.y = static_cast<Sint32>(1080 - canvas.y);
        Send(e);
    };
    move({1200, 450});
    EXPECT_EQ(FocusedName(), "BottomRight");
    Send(Key(SDLK_UP));
    EXPECT_EQ(FocusedName(), "TopRight") << "the keys go on from where the mouse was";
    move({100, 1000});
    EXPECT_EQ(FocusedName(), "TopRight") << "over nothing, the focus stays";
    buttons["TopLeft"]->interactable = false;
    move({700, 700});
    EXPECT_EQ(FocusedName(), "TopRight") << "a button that cannot be used takes no focus";
}

TEST_F(Focus, TheHighlightedButtonGrowsALittle) {
    SoftwareTarget target(1920, 1080);
    UIButton* topLeft = buttons["TopLeft"];
    topLeft->normalColor = topLeft->highlightedColor = {1, 0, 0, 1};  // red either way: only the size tells
    // The button is 200 x 100 around (700, 700): a pixel just beyond its right edge.
    const int x = 700 + 100 + 3, y = 1080 - 700;
    ui.Draw(target.renderer(), target.full());
    EXPECT_NE(target.Pixel(x, y).r, 255) << "outside the button at rest";
    Send(Key(SDLK_UP));
    ui.Draw(target.renderer(), target.full());
    EXPECT_EQ(target.Pixel(x, y).r, 255) << "inside it once focused";
}

}  // namespace
