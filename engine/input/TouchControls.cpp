#include "engine/input/TouchControls.h"

#include <SDL_mouse.h>
#include <SDL_touch.h>

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/View.h"

namespace engine {

Vec2 TouchButton::InsetOffset(float safeInset) const {
    // An anchor on the left or bottom edge moves in by the inset, one on the right or top edge by minus it;
    // a centred anchor stays.
    auto inward = [safeInset](float a) { return a < 0.5f ? safeInset * (1 - 2 * a) : -safeInset * (2 * a - 1); };
    return {inward(anchor.x), inward(anchor.y)};
}

CanvasRect TouchButton::Rect(Vec2 canvasSize, float safeInset) const {
    const float w = size.x * scale, h = size.y * scale;
    const Vec2 position = InsetPosition(safeInset);
    // The anchor and the position are y up; the canvas rectangle is y down.
    const float cx = anchor.x * canvasSize.x + position.x;
    const float cyUp = anchor.y * canvasSize.y + position.y;
    const float cy = canvasSize.y - cyUp;
    return {cx - w / 2, cy - h / 2, w, h};
}

CanvasRect TouchButton::Rect() const {
    return Rect({TouchControls::kReferenceWidth, TouchControls::kReferenceHeight});
}

TouchControls::TouchControls() : buttons_(DefaultLayout()) {}

std::vector<TouchButton> TouchControls::DefaultLayout() {
    // Positions are those the layout editor stores; the movement buttons sit at the bottom-left corner,
    // attack and jump at the bottom-right, with the bow and the heavy attack above them.
    const Vec2 bottomLeft{0, 0}, bottomRight{1, 0};
    auto button = [](const char* input, Vec2 anchor, Vec2 position) {
        TouchButton b;
        b.input = input;
        b.anchor = anchor;
        b.anchoredPosition = position;
        b.scale = kDefaultScale;
        b.alpha = kDefaultOpacity;
        return b;
    };
    return {
        button("Left", bottomLeft, {150, 160}),       button("Right", bottomLeft, {400, 160}),
        button("Attack", bottomRight, {-450, 160}),   button("Jump", bottomRight, {-200, 160}),
        button("Shot", bottomLeft, {150, 420}),       button("LaunchAttack", bottomRight, {-200, 420}),
    };
}

TouchButton* TouchControls::Find(std::string_view input) {
    for (TouchButton& b : buttons_)
        if (b.input == input) return &b;
    return nullptr;
}

void TouchControls::SetLayout(std::vector<TouchButton> layout) {
    buttons_ = std::move(layout);
    ReleaseAll();
}

void TouchControls::SetVisible(bool visible) {
    visible_ = visible;
    if (!visible_) ReleaseAll();
}

void TouchControls::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    screenWidth_ = static_cast<float>(width);
    screenHeight_ = static_cast<float>(height);
}

float TouchControls::ScaleFor(float screenWidth, float screenHeight) {
    return std::min(screenWidth / kReferenceWidth, screenHeight / kReferenceHeight);
}

namespace {
// The part of the screen the canvas covers: all of it from 4:3 to 21:9, else centred at the nearer bound.
SDL_Rect CoveredScreen(float width, float height) {
    return Letterbox(static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height)),
                     Camera::ClampAspect(static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height))));
}
}  // namespace

Vec2 TouchControls::canvasSize() const {
    const SDL_Rect covered = CoveredScreen(screenWidth_, screenHeight_);
    if (covered.w <= 0 || covered.h <= 0) return {kReferenceWidth, kReferenceHeight};
    const float scale = ScaleFor(static_cast<float>(covered.w), static_cast<float>(covered.h));
    return {covered.w / scale, covered.h / scale};
}

Vec2 TouchControls::ScreenToCanvas(Vec2 screen) const {
    const SDL_Rect covered = CoveredScreen(screenWidth_, screenHeight_);
    if (covered.w <= 0 || covered.h <= 0) return screen;
    const float scale = ScaleFor(static_cast<float>(covered.w), static_cast<float>(covered.h));
    return {(screen.x - covered.x) / scale, (screen.y - covered.y) / scale};
}

void TouchControls::SetSafeInset(float canvasUnits) {
    safeInset_ = std::isfinite(canvasUnits) ? std::clamp(canvasUnits, 0.0f, kMaxSafeInset) : 0.0f;
}

void TouchControls::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window.
            const PointerId id{e.tfinger.touchId, e.tfinger.fingerId};
            const Vec2 canvas = ScreenToCanvas({e.tfinger.x * screenWidth_, e.tfinger.y * screenHeight_});
            if (e.type == SDL_FINGERDOWN) PointerDown(id, canvas);
            else if (e.type == SDL_FINGERMOTION) PointerMove(id, canvas);
            else PointerUp(id);
            break;
        }
        // Mouse events that SDL makes up from touches would press the same button twice; they are skipped.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                PointerDown({kMouseDevice, 0}, ScreenToCanvas({float(e.button.x), float(e.button.y)}));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                PointerMove({kMouseDevice, 0}, ScreenToCanvas({float(e.motion.x), float(e.motion.y)}));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                PointerUp({kMouseDevice, 0});
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SetScreenSize(e.window.data1, e.window.data2);
            // A finger lifted while the window was away never sends its up event.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
            break;
        case SDL_APP_WILLENTERBACKGROUND: ReleaseAll(); break;
        default: break;
    }
}

int TouchControls::ButtonAt(Vec2 canvas) const {
    for (int i = static_cast<int>(buttons_.size()) - 1; i >= 0; --i)
        if (buttons_[i].shown && RectOf(buttons_[i]).Contains(canvas)) return i;
    return -1;
}

void TouchControls::PointerDown(PointerId id, Vec2 canvas) {
    if (!visible_) return;
    pointers_[id] = ButtonAt(canvas);
}

void TouchControls::PointerMove(PointerId id, Vec2 canvas) {
    // Only pointers that went down while the controls were shown are followed (a hovering mouse is not).
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    it->second = ButtonAt(canvas);
}

void TouchControls::PointerUp(PointerId id) { pointers_.erase(id); }

bool TouchControls::IsHeld(std::string_view input) const {
    if (!visible_) return false;
    for (const auto& [id, index] : pointers_)
        if (index >= 0 && index < static_cast<int>(buttons_.size()) && buttons_[index].shown &&
            buttons_[index].input == input)
            return true;
    return false;
}

void TouchControls::Feed(InputChannel& onScreen) const {
    if (!visible_) return;
    for (const TouchButton& b : buttons_)
        if (b.shown) onScreen.Contribute(b.input, IsHeld(b.input) ? 1.0f : 0.0f);
}

}  // namespace engine
