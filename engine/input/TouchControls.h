#pragma once
// The on-screen touch controls: buttons laid out on the UI canvas that feed the on-screen input channel. The
// canvas fits the reference resolution (1920x1080) inside the screen and grows with the screen's shape, as the
// UI canvas does: wider on a 20:9 phone, taller on a 4:3 tablet. Buttons are anchored to its corners, so they
// stay where the thumbs are at every shape; a safe-area inset keeps them clear of rounded corners and cut-outs. Every finger is tracked on its own, so one thumb can hold "Right" while
// the other presses "Jump"; a finger that slides off a button lets it go, and one that slides onto another
// button presses that one. The mouse counts as one more finger while its left button is down.
//
// The layout (anchor, position, size, scale, alpha of each button) is plain data that the layout editor
// changes and the renderer draws from Rect(); this class draws nothing. Hidden controls take no touches
// and report nothing.
#include <SDL_events.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace engine {

class InputChannel;

// A rectangle on the canvas in canvas units, origin at the top-left corner, y down (as drawn).
struct CanvasRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vec2 centre() const { return {x + w / 2, y + h / 2}; }
};

struct TouchButton {
    std::string input;          // the on-screen input it holds: "Left", "Jump", ...
    Vec2 anchor;                // canvas point the position is measured from: (0, 0) bottom-left, (1, 1) top-right
    Vec2 anchoredPosition;      // the button's centre relative to its anchor, canvas units, y up
    Vec2 size{200, 200};        // unscaled size in canvas units
    float scale = 1;
    float alpha = 1;
    bool shown = true;          // a button that is not shown (an ability not owned) takes no touches

    // How far the safe-area inset moves the anchor in from the screen's edges, and the position from the
    // anchor with it (what is drawn; anchoredPosition itself is what the layout stores).
    Vec2 InsetOffset(float safeInset) const;
    Vec2 InsetPosition(float safeInset) const { return anchoredPosition + InsetOffset(safeInset); }
    // Where the button sits on a canvas of this size, scale and inset applied.
    CanvasRect Rect(Vec2 canvasSize, float safeInset = 0) const;
    // On the reference canvas without inset (what the stored layout is checked against).
    CanvasRect Rect() const;
};

class TouchControls : public WorldSystem {
public:
    static constexpr float kReferenceWidth = 1920;
    static constexpr float kReferenceHeight = 1080;
    static constexpr float kDefaultOpacity = 0.9f;
    static constexpr float kDefaultScale = 1.1f;

    TouchControls();

    // The factory layout of the six buttons: move left, move right, attack, jump, bow, heavy attack, feeding
    // "Left", "Right", "Attack", "Jump", "Shot" and "LaunchAttack" in that order.
    static std::vector<TouchButton> DefaultLayout();

    std::vector<TouchButton>& buttons() { return buttons_; }
    const std::vector<TouchButton>& buttons() const { return buttons_; }
    TouchButton* Find(std::string_view input);
    // Replaces the layout; fingers on the old buttons are let go.
    void SetLayout(std::vector<TouchButton> layout);

    bool visible() const { return visible_; }
    // Hiding lets go of every finger.
    void SetVisible(bool visible);

    // The size of the window in the units of its mouse events. The canvas covers the screen from 4:3 to 21:9
    // (beyond those it is letterboxed like the picture).
    void SetScreenSize(int width, int height);
    Vec2 ScreenToCanvas(Vec2 screen) const;
    // The canvas's size in canvas units: at least the reference in both directions.
    Vec2 canvasSize() const;
    // The scale of canvas units to the screen's (the UI canvas's rule: the reference fits inside the screen).
    static float ScaleFor(float screenWidth, float screenHeight);

    // Canvas units the buttons keep from the screen's edges (rounded corners, cut-outs); clamped 0..kMaxSafeInset.
    static constexpr float kMaxSafeInset = 240;
    void SetSafeInset(float canvasUnits);
    float safeInset() const { return safeInset_; }
    // Where a button sits on this screen's canvas.
    CanvasRect RectOf(const TouchButton& button) const { return button.Rect(canvasSize(), safeInset_); }

    // SDL finger, mouse and window events; others are ignored.
    void HandleEvent(const SDL_Event& event);

    // Pointers in canvas coordinates (HandleEvent converts to these). A pointer is a (device, finger) pair.
    using PointerId = std::pair<int64_t, int64_t>;
    void PointerDown(PointerId id, Vec2 canvas);
    void PointerMove(PointerId id, Vec2 canvas);
    void PointerUp(PointerId id);
    void ReleaseAll() { pointers_.clear(); }

    // The button under a canvas point (the one drawn last where buttons overlap), or -1.
    int ButtonAt(Vec2 canvas) const;
    bool IsHeld(std::string_view input) const;
    int pointerCount() const { return static_cast<int>(pointers_.size()); }

    // Contributes the held buttons to the on-screen channel (nothing while hidden).
    void Feed(InputChannel& onScreen) const;

private:
    static constexpr int64_t kMouseDevice = -1000;  // apart from every touch device id SDL hands out

    std::vector<TouchButton> buttons_;
    std::map<PointerId, int> pointers_;  // pointer -> index of the button it holds, or -1
    bool visible_ = true;
    float screenWidth_ = kReferenceWidth;
    float screenHeight_ = kReferenceHeight;
    float safeInset_ = 0;
};

}  // namespace engine
