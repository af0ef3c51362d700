// The layout editor of the on-screen controls writes through the engine's touch controls: what is dragged is what
// the levels play. No drag and no stored layout can put a button off the screen or make it nearly invisible.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "PauseFixture.h"
#include "engine/input/TouchControls.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/flow/SaveKeys.h"
#include "game/ui/AdjustControls.h"
#include "game/ui/DragObject.h"
#include "game/ui/TouchLayout.h"

namespace {

namespace keys = game::keys;
using game::TouchLayout;

class LayoutEditor : public pause_testing::PauseLevel {
protected:
    void OpenEditor() {
        LoadLevel();
        PressEscape();
        settings().Open();
        settings().OpenLayout();
        Idle();
    }
    game::AdjustControls& editor() { return *world.FindObjectOfType<game::AdjustControls>(); }
    engine::TouchButton& Button(const std::string& input) { return *touch->Find(input); }
    // A drag of the editor's picture of a button to a canvas point (y up).
    void Drag(const std::string& picture, engine::Vec2 to) {
        auto& drag = Get<game::DragObject>(picture);
        engine::PointerEvent e;
        e.position = to;
        e.canvas = engine::Canvas::RootCanvases(world).front();
        for (engine::Canvas* c : engine::Canvas::RootCanvases(world))
            if (c->gameObject()->name == "Layout Canvas") e.canvas = c;
        drag.OnBeginDrag(e);
        drag.OnDrag(e);
        Idle();
        drag.OnEndDrag(e);
        Idle();
    }
    static void ExpectOnScreen(const engine::TouchButton& b) {
        const engine::CanvasRect r = b.Rect();
        EXPECT_GE(r.x, -0.01f) << b.input;
        EXPECT_GE(r.y, -0.01f) << b.input;
        EXPECT_LE(r.x + r.w, engine::TouchControls::kReferenceWidth + 0.01f) << b.input;
        EXPECT_LE(r.y + r.h, engine::TouchControls::kReferenceHeight + 0.01f) << b.input;
    }
};

TEST_F(LayoutEditor, ADraggedButtonMovesTheControlsThemselvesAndSaveKeepsIt) {
    OpenEditor();
    ASSERT_TRUE(Shown("Layout Canvas"));
    EXPECT_FALSE(Shown("Settings Canvas")) << "the editor has the screen to itself";
    EXPECT_FALSE(Shown("Pause Canvas"));
    Drag("Layout Jump", {900, 500});
    const engine::Vec2 moved = Button("Jump").anchoredPosition;
    EXPECT_NE(moved.x, -200.0f) << "the played button moved, not only its picture";
    editor().Save();
    editor().Close();
    Idle();
    EXPECT_TRUE(Shown("Settings Canvas")) << "the settings come back when the editor closes";
    EXPECT_FLOAT_EQ(store().GetFloat(keys::ButtonX("jump"), 0), moved.x);
    EXPECT_FLOAT_EQ(store().GetFloat(keys::ButtonY("jump"), 0), moved.y);
    LoadLevel();
    EXPECT_FLOAT_EQ(Button("Jump").anchoredPosition.x, moved.x) << "every level plays the saved layout";
}

TEST_F(LayoutEditor, LeavingWithoutSavingKeepsTheSavedPlacesButTheSliders) {
    OpenEditor();
    Drag("Layout Left", {700, 700});
    Get<engine::UISlider>("Opacity Slider").SetValue(0.5f);
    PressEscape();
    EXPECT_FALSE(Shown("Layout Canvas"));
    EXPECT_EQ(Button("Left").anchoredPosition, (engine::Vec2{150, 160}));
    EXPECT_FLOAT_EQ(Button("Left").alpha, 0.5f) << "opacity is stored as it changes";
    EXPECT_FLOAT_EQ(store().GetFloat(keys::kOpacity, 0), 0.5f);
}

TEST_F(LayoutEditor, ResetThenSaveStoresTheFactoryLayout) {
    store().SetFloat(keys::ButtonX("bow"), 900);
    store().SetFloat(keys::kScale, 0.7f);
    OpenEditor();
    editor().ResetButtons();
    editor().Save();
    const engine::Vec2 factory[] = {{150, 160}, {400, 160}, {-450, 160}, {-200, 160}, {150, 420}, {-200, 420}};
    const char* names[] = {"left", "right", "attack", "jump", "bow", "hattack"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(store().GetFloat(keys::ButtonX(names[i]), 0), factory[i].x) << names[i];
        EXPECT_FLOAT_EQ(store().GetFloat(keys::ButtonY(names[i]), 0), factory[i].y) << names[i];
    }
    EXPECT_FLOAT_EQ(store().GetFloat(keys::kScale, 0), 1.1f);
    EXPECT_FLOAT_EQ(Get<engine::UISlider>("Size Slider").value, 1.1f);
}

struct OffScreen {
    std::string name;
    engine::Vec2 to;  // canvas units, y up
};
void PrintTo(const OffScreen& c, std::ostream* os) { *os << c.name; }

class DraggedOffScreen : public LayoutEditor, public ::testing::WithParamInterface<OffScreen> {};

TEST_P(DraggedOffScreen, StaysWhollyOnScreen) {
    OpenEditor();
    for (const char* picture : {"Layout Left", "Layout Jump", "Layout Heavy Attack"}) Drag(picture, GetParam().to);
    for (const engine::TouchButton& b : touch->buttons()) ExpectOnScreen(b);
}

INSTANTIATE_TEST_SUITE_P(Drags, DraggedOffScreen,
                         ::testing::Values(OffScreen{"PastTheLeftEdge", {-400, 500}}, OffScreen{"PastTheRightEdge", {4000, 500}},
                                           OffScreen{"AboveTheTop", {900, 3000}}, OffScreen{"BelowTheBottom", {900, -600}},
                                           OffScreen{"OutOfTheCorner", {-5000, -5000}}),
                         [](const ::testing::TestParamInfo<OffScreen>& testParam) { return testParam.param.name; });

struct StoredLayout {
    std::string name;
    std::function<void(engine::KeyValueStore&)> stored;
};
void PrintTo(const StoredLayout& c, std::ostream* os) { *os << c.name; }

class StoredLayouts : public LayoutEditor, public ::testing::WithParamInterface<StoredLayout> {};

TEST_P(StoredLayouts, NeverMakeALevelUnplayable) {
    GetParam().stored(store());
    LoadLevel();
    for (const engine::TouchButton& b : touch->buttons()) {
        ExpectOnScreen(b);
        EXPECT_GE(b.alpha, 1.0f / 3 - 1e-6f) << b.input;
        EXPECT_GE(b.scale, TouchLayout::kMinScale) << b.input;
        EXPECT_LE(b.scale, TouchLayout::kMaxScale) << b.input;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Store, StoredLayouts,
    ::testing::Values(
        StoredLayout{"FarOffEveryEdge",
                     [](engine::KeyValueStore& s) {
                         s.SetFloat(keys::ButtonX("left"), -9000);
                         s.SetFloat(keys::ButtonY("jump"), 9000);
                         s.SetFloat(keys::ButtonX("hattack"), 3000);
                         s.SetFloat(keys::ButtonY("bow"), -50);
                     }},
        StoredLayout{"Transparent", [](engine::KeyValueStore& s) { s.SetFloat(keys::kOpacity, -1); }},
        StoredLayout{"Infinite",
                     [](engine::KeyValueStore& s) {
                         s.SetFloat(keys::ButtonX("right"), std::numeric_limits<float>::infinity());
                         s.SetFloat(keys::kScale, std::numeric_limits<float>::infinity());
                     }},
        StoredLayout{"Tiny", [](engine::KeyValueStore& s) { s.SetFloat(keys::kScale, 0.01f); }},
        StoredLayout{"HugeNearAnEdge",
                     [](engine::KeyValueStore& s) {
                         s.SetFloat(keys::kScale, 40);
                         s.SetFloat(keys::ButtonX("left"), 100);
                     }}),
    [](const ::testing::TestParamInfo<StoredLayout>& testParam) { return testParam.param.name; });



// A stored layout is kept from each button's corner at every screen shape: a player's saved buttons stand as
// far from the same corners on a 20:9 phone or a 4:3 tablet as on the screen they were saved on, the picture of
// each button is where its fingers land, and a button dragged in the editor at that shape stores its place from
// its corner. A safe-area inset moves them in from the edges without changing what is stored.
struct ScreenShape {
    const char* name;
    int width, height;
    float safeArea;
};

class LayoutAtScreenShapes : public LayoutEditor, public ::testing::WithParamInterface<ScreenShape> {
protected:
    // Lays the canvases out for this screen, as a frame drawn on it would.
    void LayOut() {
        ui_testing::SoftwareTarget target(GetParam().width, GetParam().height);
        engine::UISystem::Of(world).Draw(target.renderer(), target.full());
    }
};

TEST_P(LayoutAtScreenShapes, KeepsTheStoredPlacesFromTheirCorners) {
    const ScreenShape& shape = GetParam();
    touch->SetScreenSize(shape.width, shape.height);
    store().SetFloat(keys::ButtonX("jump"), -300);
    store().SetFloat(keys::ButtonY("jump"), 250);
    store().SetFloat(keys::ButtonX("left"), 180);
    if (shape.safeArea > 0) store().SetFloat(keys::kSafeArea, shape.safeArea);
    LoadLevel();
    LayOut();
    const engine::Vec2 canvas = touch->canvasSize();
    const float inset = shape.safeArea;
    // Canvas rectangles are y down from the top-left corner.
    const engine::Vec2 jump = touch->RectOf(Button("Jump")).centre();
    EXPECT_NEAR(jump.x, canvas.x - 300 - inset, 0.01f) << "from the bottom-right corner";
    EXPECT_NEAR(jump.y, canvas.y - 250 - inset, 0.01f);
    const engine::Vec2 left = touch->RectOf(Button("Left")).centre();
    EXPECT_NEAR(left.x, 180 + inset, 0.01f) << "from the bottom-left corner";
    EXPECT_NEAR(left.y, canvas.y - 160 - inset, 0.01f);
    // The picture of the button is where the finger that presses it lands.
    for (const char* name : {"Jump", "Left"}) {
        const SDL_FRect box = Get<engine::RectTransform>(name).ScreenBounds();
        const engine::Vec2 at = touch->ScreenToCanvas({box.x + box.w / 2, box.y + box.h / 2});
        const engine::Vec2 centre = touch->RectOf(Button(name)).centre();
        EXPECT_NEAR(at.x, centre.x, 1.0f) << name;
        EXPECT_NEAR(at.y, centre.y, 1.0f) << name;
    }

    // The editor at this shape: a drag near the bottom-right corner stores the place from that corner.
    OpenEditor();
    LayOut();
    Drag("Layout Jump", {canvas.x - 400, 300});
    editor().Save();
    EXPECT_NEAR(store().GetFloat(keys::ButtonX("jump"), 0), -400 + inset, 0.5f);
    EXPECT_NEAR(store().GetFloat(keys::ButtonY("jump"), 0), 300 - inset, 0.5f);
    for (const engine::TouchButton& b : touch->buttons()) ExpectOnScreen(b);
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutAtScreenShapes,
                         ::testing::Values(ScreenShape{"Hd16x9", 1280, 720, 0}, ScreenShape{"Phone20x9", 2400, 1080, 0},
                                           ScreenShape{"Wide21x9", 2560, 1080, 0}, ScreenShape{"Tablet4x3", 2048, 1536, 0},
                                           ScreenShape{"Phone20x9WithSafeArea", 2400, 1080, 60}),
                         [](const ::testing::TestParamInfo<ScreenShape>& shape) { return std::string(shape.param.name); });

}  // namespace
