// Pointer events: hit-testing the topmost element, clicks, canvas groups that block or let pointers through,
// drags with the threshold, and several touch fingers at once.
#include "UIFixture.h"
#include "tests/engine/core/TestBehaviours.h"

using namespace engine;
using namespace ui_testing;
using testing_support::Recorder;

namespace {

// Implements the release hook alone, so it can watch presses ending on an object without making
// that object a candidate for drags.
class UpCounter : public Behaviour, public PointerUpHandler {
public:
    int ups = 0;
    void OnPointerUp(const PointerEvent&) override { ++ups; }
};

class Pointers : public UITest {
protected:
    // Base classes are constructed first, so the fixture is complete when the types are
    // registered, and registration is done before a test body adds a Recorder.
    Pointers() { testing_support::RegisterTestTypes(); }
};

TEST_F(Pointers, AClickRunsTheBoundOperationsAndTheListeners) {
    GameObject* canvas = MakeCanvas();
    UIButton* play = MakeButton(canvas, "Play", {960, 540});
    GameObject* manager = world.CreateObject("Manager");
    auto* recorder = manager->AddComponent<Recorder>();
    // The 3 is the argument handed to Hit, which lastHit must show after the click.
    play->onClick.calls.push_back({manager, "", "Hit", 3});
    std::vector<std::string> order;
    // The listener records the hit count it sees when it runs. Had it run before the bound call,
    // the entry would read "listener 0".
    play->onClick.AddListener([&] { order.push_back("listener " + std::to_string(recorder->hits)); });

    const Vec2 at = ScreenOf({960, 540});
    // Send returns whether the UI took the event, which is how a game can tell a press on the UI
    // from one meant for the world behind it.
    EXPECT_TRUE(Send(MouseDown(at.x, at.y)));
    EXPECT_EQ(recorder->hits, 0) << "a press alone does not click";
    EXPECT_TRUE(Send(MouseUp(at.x, at.y)));
    EXPECT_EQ(recorder->hits, 1);
    EXPECT_EQ(recorder->lastHit, 3);
    EXPECT_EQ(order, (std::vector<std::string>{"listener 1"})) << "bound operations run before listeners";
}

TEST_F(Pointers, PressAndReleaseMustBothLandOnTheButton) {
    GameObject* canvas = MakeCanvas();
    UIButton* button = MakeButton(canvas, "Button", {500, 500});
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // Three gestures follow: press inside and release outside, press outside and release inside,
    // then both inside. Only the last may count, and it also shows that the two broken gestures
    // left no half-finished press behind.
    const Vec2 in = ScreenOf({500, 500}), out = ScreenOf({900, 900});
    Send(MouseDown(in.x, in.y));
    Send(MouseUp(out.x, out.y));
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(Send(MouseDown(out.x, out.y))) << "a press on empty canvas is not the UI's";
    Send(MouseUp(in.x, in.y));
    EXPECT_EQ(clicks, 0);
    ClickAt({500, 500});
    EXPECT_EQ(clicks, 1);
}

// An overlay above a button: blocking groups stop pointers, non-blocking ones let them through.
TEST_F(Pointers, CanvasGroupsDecideWhetherAnOverlayBlocks) {
    // One overlay setup and the clicks the button below should receive. The count also decides
    // which object the raycast must return: 1 means the button was reached, 0 means the overlay
    // caught the pointer.
    struct Case {
        const char* name;
        bool overlayActive;
        bool blocksRaycasts;
        bool interactable;
        bool raycastTarget;
        int clicks;
    };
    const Case cases[] = {
        {"no overlay", false, true, true, true, 1},
        {"blocking overlay", true, true, true, true, 0},
        {"overlay that lets pointers through", true, false, true, true, 1},
        {"overlay whose image catches no pointers", true, true, true, false, 1},
        {"transparent overlay still blocks", true, true, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world and UI system for each row keeps pointer state and objects of one case out
        // of the next.
        World local;
        UISystem& system = local.AddSystem<UISystem>(local);
        GameObject* canvas = local.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* buttonObject = local.CreateObject("Button", canvas);
        buttonObject->AddComponent<RectTransform>()->sizeDelta = {300, 300};
        buttonObject->AddComponent<UIImage>();
        int clicks = 0;
        buttonObject->AddComponent<UIButton>()->onClick.AddListener([&] { ++clicks; });
        // Created after the button under the same parent, so it comes later among the siblings and
        // lies on top; the stretched anchors below make it cover the button.
        GameObject* overlay = local.CreateObject("Overlay", canvas);
        auto* rt = overlay->AddComponent<RectTransform>();
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {0, 0};
        auto* image = overlay->AddComponent<UIImage>();
        // Fully transparent in every case, so whether the overlay catches pointers cannot depend
        // on what is visible of it.
        image->color = Color::Clear();
        image->raycastTarget = c.raycastTarget;
        auto* group = overlay->AddComponent<CanvasGroup>();
        group->blocksRaycasts = c.blocksRaycasts;
        group->interactable = c.interactable;
        // Alpha follows interactable, so the last row is both invisible and not interactable and
        // still has to block. Only blocksRaycasts, raycastTarget and being active let pointers
        // through.
        group->alpha = c.interactable ? 1.0f : 0.0f;
        overlay->SetActive(c.overlayActive);

        system.HandleEvent(MouseDown(960, 540), viewport);
        system.HandleEvent(MouseUp(960, 540), viewport);
        EXPECT_EQ(clicks, c.clicks);
        // The raycast is asked separately from the click, so a button that stays silent for some
        // other reason cannot pass for a blocked one.
        EXPECT_EQ(system.Raycast({960, 540}, viewport), c.clicks ? buttonObject : overlay);
    }
}

TEST_F(Pointers, ButtonsThatCannotBeUsedDoNotClick) {
    GameObject* canvas = MakeCanvas();
    UIButton* button = MakeButton(canvas, "Button", {960, 540});
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    button->interactable = false;
    ClickAt({960, 540});
    auto* group = canvas->AddComponent<CanvasGroup>();
    group->interactable = false;
    // The button's own flag goes back on, so the next click is refused by the group on the canvas
    // alone. The single check for 0 afterwards covers both refused clicks.
    button->interactable = true;
    ClickAt({960, 540});
    EXPECT_EQ(clicks, 0);
    group->interactable = true;
    ClickAt({960, 540});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Pointers, TheTopmostCanvasAndTheLastSiblingGetThePointer) {
    GameObject* low = MakeCanvas("Low", 0);
    GameObject* high = MakeCanvas("High", 3);
    UIButton* under = MakeButton(low, "Under", {960, 540});
    UIButton* over = MakeButton(high, "Over", {960, 540});
    GameObject* sibling = MakeImage(high, "Sibling", {1000, 540}, {100, 100});
    int underClicks = 0, overClicks = 0;
    under->onClick.AddListener([&] { ++underClicks; });
    over->onClick.AddListener([&] { ++overClicks; });
    // The sibling covers x 950..1050, so 940 misses it and still falls on the Over button. Sort
    // order 3 puts that button above the one in the canvas with order 0.
    ClickAt({940, 540});
    EXPECT_EQ(overClicks, 1);
    EXPECT_EQ(underClicks, 0);
    EXPECT_EQ(ui.Raycast(ScreenOf({1000, 540}), viewport), sibling) << "drawn later, on top";
}

// A label on a button catches the pointer; the press reaches the button, and moving from the button's face
// onto its label keeps the button entered.
TEST_F(Pointers, EventsBubbleFromALabelToItsButton) {
    GameObject* canvas = MakeCanvas();
    UIButton* button = MakeButton(canvas, "Button", {960, 540}, {400, 200});
    // The label covers x 910..1010 of a button covering 760..1160, so 800 is bare button face and
    // 960 is label.
    GameObject* label = MakeElement(button->gameObject(), "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50});
    label->AddComponent<UIText>()->text = "Play";
    auto* probe = button->gameObject()->AddComponent<PointerProbe>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    const Vec2 face = ScreenOf({800, 540}), onLabel = ScreenOf({960, 540});
    Send(MouseMove(face.x, face.y));
    EXPECT_EQ(probe->enters, 1);
    EXPECT_TRUE(button->IsPointerInside(PointerEvent::kMouse));
    Send(MouseMove(onLabel.x, onLabel.y));
    // The pointer has left the button's own face for a child. Entering is tracked for the whole
    // chain of parents, so the button sees no exit and would otherwise lose its highlight over its
    // own text.
    EXPECT_EQ(probe->exits, 0);
    EXPECT_EQ(button->CurrentState(false), UISelectable::State::Highlighted);
    Send(MouseDown(onLabel.x, onLabel.y));
    EXPECT_EQ(button->CurrentState(false), UISelectable::State::Pressed);
    // The handler on the button ran, yet the event still names the label as the element that was
    // hit.
    EXPECT_EQ(probe->last.target, label);
    Send(MouseUp(onLabel.x, onLabel.y));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(probe->clicks, 1);
    const Vec2 away = ScreenOf({100, 100});
    Send(MouseMove(away.x, away.y));
    EXPECT_EQ(probe->exits, 1);
    EXPECT_EQ(button->CurrentState(false), UISelectable::State::Normal);
}

TEST_F(Pointers, ADragBeginsPastTheThresholdAndCancelsAClickOnAnotherObject) {
    GameObject* canvas = MakeCanvas();
    GameObject* panel = MakeImage(canvas, "Panel", {960, 540}, {1000, 800});
    auto* dragged = panel->AddComponent<Dragged>();
    UIButton* button = MakeButton(panel, "Button", {500, 400});  // inside the panel, which drags
    auto* ups = button->gameObject()->AddComponent<UpCounter>();  // no drag hooks: the panel stays the one to drag
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    // A small wobble is still a click. The button sits at (500, 400) of the panel: the canvas's centre.
    const Vec2 at = ScreenOf({960, 540});
    Send(MouseDown(at.x, at.y));
    // The wobble is 5 pixels long (4 across, 3 down), which must stay under the drag threshold;
    // the 30 pixels further down must exceed it.
    Send(MouseMove(at.x + 4, at.y + 3));
    Send(MouseUp(at.x + 4, at.y + 3));
    EXPECT_EQ(dragged->begins, 0);
    EXPECT_EQ(clicks, 1);

    // Past the threshold the panel drags; the button's press ends without a click.
    Send(MouseDown(at.x, at.y));
    Send(MouseMove(at.x + 30, at.y));
    EXPECT_EQ(dragged->begins, 1);
    // The first release came from the plain click above. The second arrives as the drag starts,
    // while the mouse button is still held.
    EXPECT_EQ(ups->ups, 2) << "the press was handed back when the drag took over";
    Send(MouseMove(at.x + 60, at.y - 20));
    Send(MouseUp(at.x + 60, at.y - 20));
    // The button travels with the panel and is still under the pointer at release, so the drag,
    // and not a missed target, is what withholds the second click.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(dragged->ends, 1);
    // The panel moves by the whole (60, -20) pixels since the press, including the part before the
    // drag began. Screen y points down, so -20 becomes +20: (960 + 60, 540 + 20).
    ExpectNear(panel->GetComponent<RectTransform>()->CanvasPosition(), {1020, 560}, 0.6f);
}

// Two fingers each drag their own button at the same time, as on the layout editor.
TEST_F(Pointers, TwoFingersDragTwoElementsAtOnce) {
    viewport = {0, 0, 1280, 720};
    GameObject* canvas = MakeCanvas();
    GameObject* left = MakeImage(canvas, "Left", {300, 300}, {200, 200});
    GameObject* right = MakeImage(canvas, "Right", {1600, 300}, {200, 200});
    auto* leftDrag = left->AddComponent<Dragged>();
    auto* rightDrag = right->AddComponent<Dragged>();
    // SDL reports fingers as fractions of the window. Canvas (300, 300) is pixel (200, 520) at
    // scale 2/3, which is sent as about (0.156, 0.722).
    auto norm = [&](Vec2 canvasPoint) {
        const Vec2 s = ScreenOf(canvasPoint);
        return Vec2{s.x / 1280.0f, s.y / 720.0f};
    };
    auto finger = [&](Uint32 type, SDL_FingerID id, Vec2 canvasPoint) {
        const Vec2 n = norm(canvasPoint);
        return Send(Finger(type, id, n.x, n.y));
    };
    EXPECT_TRUE(finger(SDL_FINGERDOWN, 11, {300, 300}));
    EXPECT_TRUE(finger(SDL_FINGERDOWN, 22, {1600, 300}));
    EXPECT_EQ(ui.PressedPointerCount(), 2);
    // The motions alternate, so state shared between fingers would mix the two drags. After ten
    // steps finger 11 is at (600, 700) and finger 22 at (1100, 400).
    for (int step = 1; step <= 10; ++step) {
        finger(SDL_FINGERMOTION, 11, {300.0f + step * 30, 300.0f + step * 40});
        finger(SDL_FINGERMOTION, 22, {1600.0f - step * 50, 300.0f + step * 10});
    }
    finger(SDL_FINGERUP, 22, {1100, 400});
    finger(SDL_FINGERMOTION, 11, {650, 750});  // the first finger goes on alone
    finger(SDL_FINGERUP, 11, {650, 750});

    EXPECT_EQ(leftDrag->begins, 1);
    EXPECT_EQ(rightDrag->begins, 1);
    EXPECT_EQ(leftDrag->pointer, 11);
    EXPECT_EQ(rightDrag->pointer, 22);
    EXPECT_EQ(leftDrag->ends, 1);
    EXPECT_EQ(rightDrag->ends, 1);
    // Each finger pressed its element at the centre, so the element's position must end where that
    // finger was lifted.
    ExpectNear(left->GetComponent<RectTransform>()->CanvasPosition(), {650, 750}, 2.0f);
    ExpectNear(right->GetComponent<RectTransform>()->CanvasPosition(), {1100, 400}, 2.0f);
    EXPECT_EQ(ui.PressedPointerCount(), 0);
}

TEST_F(Pointers, EventsCarryCanvasPositionsAndDeltas) {
    viewport = {0, 0, 1280, 720};
    GameObject* canvas = MakeCanvas();
    GameObject* pad = MakeImage(canvas, "Pad", {960, 540}, {800, 600});
    auto* probe = pad->AddComponent<PointerProbe>();
    // Points that fall on whole pixels at this scale, as mouse events carry them.
    const Vec2 a = ScreenOf({900, 501}), b = ScreenOf({990, 561});
    Send(MouseDown(a.x, a.y));
    ExpectNear(probe->last.position, {900, 501});
    EXPECT_EQ(probe->last.canvas, canvas->GetComponent<Canvas>());
    Send(MouseMove(b.x, b.y));
    EXPECT_EQ(probe->begins, 1);
    ExpectNear(probe->last.position, {990, 561});
    // The motion of (60, -40) pixels is divided by 2/3 and flipped in y, giving (90, 60). It is
    // long enough to begin the drag in the same event, and pressPosition keeps the starting point.
    ExpectNear(probe->last.delta, {90, 60});
    ExpectNear(probe->last.pressPosition, {900, 501});
    EXPECT_TRUE(probe->last.dragging);
    ExpectNear(probe->last.screenPosition, b);
}

// In a letterboxed window the bars belong to no canvas, and touches are scaled by the window's size.
TEST_F(Pointers, LetterboxBarsAreOutsideTheCanvas) {
    viewport = {0, 60, 1280, 720};  // a 1280x840 window
    GameObject* canvas = MakeCanvas();
    GameObject* full = MakeElement(canvas, "Full", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    full->AddComponent<UIImage>();
    auto* probe = full->AddComponent<PointerProbe>();
    // Touch fractions cover the whole window, bars included, so the window size is passed beside
    // the viewport. A height of 20/840 is pixel row 20, inside the upper bar that ends at row 60.
    EXPECT_FALSE(ui.HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.5f, 20.0f / 840.0f), viewport, {1280, 840}));
    EXPECT_TRUE(ui.HandleEvent(Finger(SDL_FINGERDOWN, 2, 0.5f, 100.0f / 840.0f), viewport, {1280, 840}));
    // Row 100 is 40 pixels below the viewport's top, and each pixel is 1.5 canvas units, so the
    // touch lands 60 units below 1080.
    ExpectNear(probe->last.position, {960, 1080 - 40 * 1.5f}, 0.5f);
    EXPECT_EQ(probe->downs, 1);
}

// SDL also reports touches as mouse events and the mouse as touches; each pointer is handled once.
TEST_F(Pointers, SyntheticMouseAndTouchEventsAreIgnored) {
    GameObject* canvas = MakeCanvas();
    GameObject* pad = MakeImage(canvas, "Pad", {960, 540}, {800, 600});
    auto* probe = pad->AddComponent<PointerProbe>();
    SDL_Event fromTouch = MouseDown(960, 540);
    // SDL puts this id on mouse events it makes from touches. Taking them as well would press
    // twice for one finger.
    fromTouch.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(Send(fromTouch));
    SDL_Event fromMouse = Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    // The reverse marker, for touch events that SDL makes from the mouse.
    fromMouse.tfinger.touchId = SDL_MOUSE_TOUCHID;
    EXPECT_FALSE(Send(fromMouse));
    SDL_Event right = MouseDown(960, 540);
    right.button.button = SDL_BUTTON_RIGHT;
    EXPECT_FALSE(Send(right));
    EXPECT_EQ(probe->downs, 0);
}

TEST_F(Pointers, AHiddenHandlerReceivesNothingMore) {
    GameObject* canvas = MakeCanvas();
    UIButton* button = MakeButton(canvas, "Button", {960, 540});
    auto* probe = button->gameObject()->AddComponent<PointerProbe>();
    const Vec2 at = ScreenOf({960, 540});
    Send(MouseDown(at.x, at.y));
    EXPECT_EQ(button->CurrentState(false), UISelectable::State::Pressed);
    // Hidden between press and release: the release is still consumed so that it does not fall
    // through to the game, but no handler on the hidden object hears of it.
    button->gameObject()->SetActive(false);
    EXPECT_TRUE(Send(MouseUp(at.x, at.y))) << "the pointer is still the UI's";
    EXPECT_EQ(probe->ups, 0);
    EXPECT_EQ(probe->clicks, 0);
    button->gameObject()->SetActive(true);
    EXPECT_EQ(button->CurrentState(false), UISelectable::State::Normal) << "it does not come back pressed";
}

}  // namespace
