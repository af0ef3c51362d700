#pragma once
// The on-screen touch controls: buttons laid out on the UI canvas (reference resolution 1920x1080) that
// feed the on-screen input channel. Every finger is tracked on its own, so one thumb can hold "Right" while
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

// A rectangle on the canvas in reference units, origin at the top-left corner, y down (as drawn).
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

    // Where the button sits on the canvas, scale applied.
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

    // The size of the window in the units of its mouse events; the canvas is fitted into it, letterboxed.
    void SetScreenSize(int width, int height);
    Vec2 ScreenToCanvas(Vec2 screen) const;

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
};

}  // namespace engine
