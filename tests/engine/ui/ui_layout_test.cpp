// Canvas scaling and anchored rectangles at several screen sizes, scale and rotation about the pivot,
// placing an element at a canvas point, and inactive subtrees.
#include <cmath>

#include "engine/ui/UILayout.h"
#include "UIFixture.h"

using namespace engine;
using ui_testing::ExpectNear;

namespace {

// One row of the table: a viewport in window pixels, how to scale, and the scale and canvas size
// that must come out. The size is the viewport divided by the scale: 1280x720 at 2/3 gives
// 1920x1080.
struct ScaleCase {
    SDL_Rect viewport;
    float match;  // below 0: expand
    float scale;
    Vec2 size;
};

class CanvasScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScale, FollowsTheViewport) {
    const ScaleCase& c = GetParam();
    const bool expand = c.match < 0;
    // The static formulas are checked apart from the component, against a 1920x1080 reference. A
    // match of 0.5 blends the two ratios geometrically: 1440/1920 = 0.75 and 1080/1080 = 1 give
    // sqrt(0.75) = 0.8660254, where a plain average would give 0.875.
    EXPECT_NEAR(expand ? Canvas::ExpandScaleFor(c.viewport, {1920, 1080}) : Canvas::ScaleFor(c.viewport, {1920, 1080}, c.match),
                c.scale, 1e-4f);
    World world;
    GameObject* o = world.CreateObject("Canvas");
    auto* canvas = o->AddComponent<Canvas>();
    // Expanding takes the smaller ratio, so the reference area still fits: 2400x1080 has ratios
    // 1.25 and 1, takes 1, and the canvas grows to 2400 wide. The negative marker is not a match
    // value, so it is kept out of matchWidthOrHeight below.
    canvas->expand = expand;
    if (!expand) canvas->matchWidthOrHeight = c.match;
    canvas->Apply(c.viewport);
    ExpectNear(canvas->size(), c.size, 0.05f);
    // The canvas's corners land on the viewport's corners.
    ExpectNear(canvas->CanvasToScreen({0, 0}), {static_cast<float>(c.viewport.x), static_cast<float>(c.viewport.y + c.viewport.h)});
    // Canvas y points up and screen y points down, so the canvas origin is the viewport's
    // lower-left corner. For {100, 40, 1280, 720} the origin lands on (100, 760) and the far
    // corner on (1380, 40).
    ExpectNear(canvas->CanvasToScreen(canvas->size()), {static_cast<float>(c.viewport.x + c.viewport.w), static_cast<float>(c.viewport.y)}, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Viewports, CanvasScale,
    ::testing::Values(ScaleCase{{0, 0, 1920, 1080}, 1, 1, {1920, 1080}},
                      ScaleCase{{0, 0, 1280, 720}, 1, 2.0f / 3.0f, {1920, 1080}},
                      ScaleCase{{100, 40, 1280, 720}, 1, 2.0f / 3.0f, {1920, 1080}},  // letterboxed in a larger window
                      ScaleCase{{0, 0, 1440, 1080}, 1, 1, {1440, 1080}},              // 4:3 matching height
                      ScaleCase{{0, 0, 1440, 1080}, 0, 0.75f, {1920, 1440}},          // 4:3 matching width
                      ScaleCase{{0, 0, 1440, 1080}, 0.5f, 0.8660254f, {1662.77f, 1247.08f}},
                      ScaleCase{{0, 0, 1280, 720}, -1, 2.0f / 3.0f, {1920, 1080}},      // expand at 16:9
                      ScaleCase{{0, 0, 2400, 1080}, -1, 1, {2400, 1080}},                // expand on a 20:9 phone: wider
                      ScaleCase{{0, 0, 2048, 1536}, -1, 2048.0f / 1920, {1920, 1440}}));  // expand on a 4:3 tablet: taller

using RectTransformTest = ui_testing::UITest;

// Elements anchored to corners and edges keep their distance to them in canvas units at every screen size.
TEST_F(RectTransformTest, AnchoredElementsLandWhereTheirAnchorsSay) {
    GameObject* canvas = MakeCanvas();
    GameObject* left = MakeElement(canvas, "Left", {0, 0}, {0, 0}, {150, 160}, {200, 200});
    GameObject* attack = MakeElement(canvas, "Attack", {1, 0}, {1, 0}, {-450, 160}, {200, 200});
    // The pivot is on the element's top edge, so the -50 is the gap below the canvas top: it spans
    // y 970 to 1030.
    GameObject* top = MakeElement(canvas, "Top", {0.5f, 1}, {0.5f, 1}, {0, -50}, {400, 60}, {0.5f, 1});
    // With anchors on opposite corners sizeDelta is added to the canvas size: 1920 - 40 by 1080 -
    // 40, centred, which leaves a margin of 20 on each side.
    GameObject* inset = MakeElement(canvas, "Inset", {0, 0}, {1, 1}, {0, 0}, {-40, -40});

    struct Case {
        SDL_Rect viewport;
        float s;
    };
    // The third viewport repeats the second scale at an offset, so bounds that forget the
    // viewport's origin fail only there.
    for (const Case c : {Case{{0, 0, 1920, 1080}, 1.0f}, Case{{0, 0, 1280, 720}, 2.0f / 3.0f}, Case{{160, 90, 1280, 720}, 2.0f / 3.0f}}) {
        SCOPED_TRACE(testing::Message() << "viewport " << c.viewport.w << "x" << c.viewport.h << " at " << c.viewport.x);
        UILayout::Build(world, c.viewport);
        const float ox = static_cast<float>(c.viewport.x), oy = static_cast<float>(c.viewport.y);
        const float bottom = oy + c.viewport.h;
        // Takes a canvas rectangle by its lower-left corner and compares it with screen bounds,
        // which start at the upper left; hence y + h is measured up from the viewport's bottom.
        // Left at 1280x720 starts at x 50 * 2/3 = 33.3 and y 720 - 260 * 2/3 = 546.7.
        auto expectBounds = [&](GameObject* o, float x, float y, float w, float h) {
            const SDL_FRect b = o->GetComponent<RectTransform>()->ScreenBounds();
            EXPECT_NEAR(b.x, ox + x * c.s, 0.05f) << o->name;
            EXPECT_NEAR(b.y, bottom - (y + h) * c.s, 0.05f) << o->name;
            EXPECT_NEAR(b.w, w * c.s, 0.05f) << o->name;
            EXPECT_NEAR(b.h, h * c.s, 0.05f) << o->name;
        };
        expectBounds(left, 50, 60, 200, 200);
        expectBounds(attack, 1920 - 450 - 100, 60, 200, 200);
        expectBounds(top, 960 - 200, 1080 - 50 - 60, 400, 60);
        expectBounds(inset, 20, 20, 1880, 1040);
    }
}

TEST_F(RectTransformTest, ComputeRectFollowsAnchorsPivotAndSizeDelta) {
    RectTransform rt;
    const UIRect parent{100, 50, 400, 200};
    rt.anchorMin = {0.25f, 0};
    rt.anchorMax = {0.75f, 1};
    rt.pivot = {0, 1};
    rt.anchoredPosition = {10, -5};
    // Width is 200 + 20 = 220 and height 200 - 40 = 160. The pivot sits at (200 + 10, 250 - 5) =
    // (210, 245), and being the top edge it puts the bottom at 245 - 160 = 85. Quarters are exact
    // in floats, so the comparison can be exact.
    rt.sizeDelta = {20, -40};
    // Anchors span x 200..400 and y 50..250; the size is that span plus sizeDelta; the pivot (upper-left)
    // sits at the anchors' upper-left corner plus anchoredPosition.
    EXPECT_EQ(rt.ComputeRect(parent), (UIRect{210, 85, 220, 160}));
}

// A scale tween on a panel shrinks it and its children about the panel's pivot.
TEST_F(RectTransformTest, ScaleAppliesAboutThePivotToTheSubtree) {
    GameObject* canvas = MakeCanvas();
    GameObject* panel = MakeElement(canvas, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 400});
    GameObject* child = MakeElement(panel, "Child", {1, 1}, {1, 1}, {-50, -50}, {100, 100});
    panel->transform.localScale = {0.5f, 0.5f, 1};
    UILayout::Build(world, viewport);
    const UIRect panelBounds = panel->GetComponent<RectTransform>()->CanvasBounds();
    EXPECT_NEAR(panelBounds.x, 960 - 200, 1e-3f);
    EXPECT_NEAR(panelBounds.width, 400, 1e-3f);
    // The child sat in the panel's upper-right corner (1260..1360, 640..740 unscaled); halved toward (960, 540).
    const UIRect childBounds = child->GetComponent<RectTransform>()->CanvasBounds();
    EXPECT_NEAR(childBounds.x, 960 + 150, 1e-3f);
    EXPECT_NEAR(childBounds.y, 540 + 50, 1e-3f);
    EXPECT_NEAR(childBounds.width, 50, 1e-3f);

    // A zero scale has no inverse, so a canvas point cannot be mapped back into the rectangle. The
    // subtree collapses onto (960, 540), and even that point must count as a miss.
    panel->transform.localScale = {0, 0, 0};
    EXPECT_FALSE(child->GetComponent<RectTransform>()->ContainsCanvasPoint({960, 540}));
    EXPECT_EQ(ui.Raycast({960, 540}, viewport), nullptr);
}

TEST_F(RectTransformTest, RotationTurnsTheRectangleAboutItsPivot) {
    GameObject* canvas = MakeCanvas();
    GameObject* bar = MakeElement(canvas, "Bar", {0, 0}, {0, 0}, {500, 500}, {300, 100});
    bar->transform.localEulerAngles = {0, 0, 90};
    UILayout::Build(world, viewport);
    auto* rt = bar->GetComponent<RectTransform>();
    // The bounds are the upright box around the turned rectangle, so a quarter turn swaps width
    // and height while the centre, which is the pivot here, stays put.
    const UIRect b = rt->CanvasBounds();
    EXPECT_NEAR(b.width, 100, 1e-3f);
    EXPECT_NEAR(b.height, 300, 1e-3f);
    ExpectNear(b.center(), {500, 500});
    // The right end of the bar now points up.
    ExpectNear(rt->LocalToCanvas({650, 500}), {500, 650}, 1e-3f);
    // The bar now covers x 450..550 and y 350..650. The first point is inside only after the turn
    // and the second only before it, so a hit test that ignored rotation would fail both.
    EXPECT_TRUE(rt->ContainsCanvasPoint({500, 640}));
    EXPECT_FALSE(rt->ContainsCanvasPoint({640, 500}));
}

// Dragging sets the pivot's canvas position; under a scaled, offset parent anchoredPosition absorbs both.
TEST_F(RectTransformTest, SetCanvasPositionPlacesThePivotThroughScaledParents) {
    GameObject* canvas = MakeCanvas();
    GameObject* panel = MakeElement(canvas, "Panel", {1, 0}, {1, 0}, {-400, 300}, {600, 400});
    // The panel's pivot is at (1520, 300), so scaling moves its upper-left corner from (1220, 500)
    // to (1070, 600). For the knob to reach (1000, 200), anchoredPosition has to become (-70 /
    // 1.5, -400 / 1.5), about (-46.7, -266.7).
    panel->transform.localScale = {1.5f, 1.5f, 1};
    GameObject* knob = MakeElement(panel, "Knob", {0, 1}, {0, 1}, {40, -40}, {80, 80});
    auto* rt = knob->GetComponent<RectTransform>();
    for (const Vec2 target : {Vec2{1000, 200}, Vec2{1700, 600}, Vec2{0, 0}}) {
        rt->SetCanvasPosition(target);
        ExpectNear(rt->CanvasPosition(), target, 1e-2f);
    }
    // Canvas units do not depend on the screen size.
    rt->SetCanvasPosition({1200, 400});
    UILayout::Build(world, {0, 0, 1280, 720});
    ExpectNear(rt->CanvasPosition(), {1200, 400}, 1e-2f);
}

TEST_F(RectTransformTest, InactiveObjectsAndDisabledNestedCanvasesHideTheirSubtree) {
    GameObject* canvas = MakeCanvas();
    GameObject* panel = MakeElement(canvas, "Panel", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    GameObject* inner = MakeImage(panel, "Inner", {960, 540}, {100, 100});
    GameObject* popup = MakeCanvas("Popup");
    popup->transform.SetParent(&canvas->transform, false);
    GameObject* popupImage = MakeImage(popup, "PopupImage", {100, 100}, {50, 50});

    // Flattens every canvas's nodes into one list of names, rebuilding the layout on each call so
    // that later changes to the objects show. The expected order is parents before children and
    // siblings in order.
    auto names = [&] {
        std::vector<std::string> out;
        for (const CanvasLayout& layout : UILayout::Build(world, viewport))
            for (const UINode& node : layout.nodes) out.push_back(node.object->name);
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"Canvas", "Panel", "Inner", "Popup", "PopupImage"}));
    // Two ways of hiding are tried together: the panel's object is inactive, while the popup's
    // object stays active and only its Canvas component is disabled. Both must drop the element
    // itself as well as its children.
    panel->SetActive(false);
    popup->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(names(), (std::vector<std::string>{"Canvas"}));
    EXPECT_EQ(ui.Raycast(ScreenOf({960, 540}), viewport), nullptr);
    (void)inner;
    (void)popupImage;
}

TEST_F(RectTransformTest, CanvasesDrawInSortOrder) {
    // Created in the order 5, -1, 0, so neither creation order nor its reverse gives the expected
    // result by accident.
    GameObject* high = MakeCanvas("High", 5);
    GameObject* low = MakeCanvas("Low", -1);
    GameObject* middle = MakeCanvas("Middle", 0);
    std::vector<std::string> order;
    for (const CanvasLayout& layout : UILayout::Build(world, viewport)) order.push_back(layout.canvas->gameObject()->name);
    EXPECT_EQ(order, (std::vector<std::string>{"Low", "Middle", "High"}));
    (void)high;
    (void)low;
    (void)middle;
}

}  // namespace
