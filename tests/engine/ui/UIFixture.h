/*
 * Lets UI tests run without a window: a test builds canvases and elements in a world, feeds
 * hand-made SDL events to the UI system and steps frames, then looks at components or at drawn
 * pixels. UITest owns the world and refers to the two systems added to it; its viewport is shared
 * by event handling and by the conversion from canvas to screen points, so both must see the same
 * one. SoftwareTarget is separate, and a test that draws has to pass its renderer and a matching
 * viewport to the UI system itself. The two behaviours at the end record or follow pointer events,
 * to show what was delivered.
 */
#pragma once
// A world with the UI and tween systems, helpers to build canvases and elements, synthetic SDL events and a
// software renderer drawing into an SDL_Surface whose pixels the tests read.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIToggle.h"
#include "game/core/GameSetup.h"

namespace ui_testing {

// Pixels drawn by SDL's software renderer.
class SoftwareTarget {
public:
    SoftwareTarget(int width, int height) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        // The renderer draws straight into the surface's memory, so the surface has to exist
        // first; the first Clear gives the pixels a known colour.
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        Clear();
    }
    ~SoftwareTarget() {
        // The renderer goes first because it still refers to the surface it draws into.
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    // Both pointers are owned, so a copy would destroy the same renderer and surface twice.
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    SDL_Rect full() const { return {0, 0, surface_->w, surface_->h}; }

    void Clear(SDL_Color c = {0, 0, 0, 255}) {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderClear(renderer_);
    }
    SDL_Color Pixel(int x, int y) const {
        // SDL may hold draw calls in a queue; without the flush the memory could still show the
        // picture from before them.
        SDL_RenderFlush(renderer_);
        // The pitch is in bytes and a pixel takes 4, so pitch / 4 is the length of a row in
        // pixels. With a pitch of 3840, pixel (5, 2) is at 2 * 960 + 5 = 1925. The point must lie
        // inside the surface.
        const Uint32 v = static_cast<const Uint32*>(surface_->pixels)[y * (surface_->pitch / 4) + x];
        SDL_Color c;
        SDL_GetRGBA(v, surface_->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    // Pixels inside a box (screen coordinates) that differ from the background colour.
    int CountChanged(SDL_Rect box, SDL_Color background = {0, 0, 0, 255}) const {
        SDL_RenderFlush(renderer_);
        int n = 0;
        // The box is clipped to the surface, so one that hangs over an edge counts its visible
        // part and one wholly outside gives 0.
        for (int y = std::max(0, box.y); y < std::min(height(), box.y + box.h); ++y)
            for (int x = std::max(0, box.x); x < std::min(width(), box.x + box.w); ++x) {
                const SDL_Color c = Pixel(x, y);
                // Alpha is left out: a pixel that differs from the background in nothing else does
                // not count.
                if (c.r != background.r || c.g != background.g || c.b != background.b) ++n;
            }
        return n;
    }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

inline SDL_Event MouseButton(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    // Device 0, unlike SDL_TOUCH_MOUSEID, which marks mouse events that SDL makes from touches.
    e.button.which = 0;
    // The cast drops the fraction, so 100.7 becomes 100.
    e.button.x = static_cast<Sint32>(x);
    e.button.y = static_cast<Sint32>(y);
    return e;
}
inline SDL_Event MouseDown(float x, float y) { return MouseButton(SDL_MOUSEBUTTONDOWN, x, y); }
inline SDL_Event MouseUp(float x, float y) { return MouseButton(SDL_MOUSEBUTTONUP, x, y); }
inline SDL_Event MouseMove(float x, float y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = 0;
    e.motion.x = static_cast<Sint32>(x);
    e.motion.y = static_cast<Sint32>(y);
    return e;
}
// Fingers give positions in 0..1 of the window.
inline SDL_Event Finger(Uint32 type, SDL_FingerID id, float nx, float ny) {
    SDL_Event e{};
    e.type = type;
    // All fingers share one touch device; tests tell them apart by the finger id alone.
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = nx;
    e.tfinger.y = ny;
    e.tfinger.pressure = 1;
    return e;
}
inline SDL_Event Key(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    // Only the key code is set. Scancode, modifiers and repeat stay zero, and no key-up follows by
    // itself.
    e.key.keysym.sym = key;
    return e;
}
inline SDL_Event PadButton(Uint8 button) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = button;
    return e;
}

class UITest : public ::testing::Test {
protected:
    // The initialisers use world, so it must stay declared above ui and tweens. RegisterBehaviours
    // runs again for every test in the process and has to put up with that.
    UITest() : ui(world.AddSystem<engine::UISystem>(world)), tweens(world.AddSystem<engine::Tweens>(world)) {
        game::RegisterBehaviours();
    }

    engine::GameObject* MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
        engine::GameObject* o = world.CreateObject(name);
        auto* canvas = o->AddComponent<engine::Canvas>();
        canvas->sortOrder = sortOrder;
        o->AddComponent<engine::RectTransform>();
        return o;
    }
    // An element anchored at one point of its parent (or stretched between two anchors).
    engine::GameObject* MakeElement(engine::GameObject* parent, const std::string& name, engine::Vec2 anchorMin,
                                    engine::Vec2 anchorMax, engine::Vec2 position, engine::Vec2 size,
                                    engine::Vec2 pivot = {0.5f, 0.5f}) {
        engine::GameObject* o = world.CreateObject(name, parent);
        auto* rt = o->AddComponent<engine::RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        rt->pivot = pivot;
        return o;
    }
    engine::GameObject* MakeImage(engine::GameObject* parent, const std::string& name, engine::Vec2 centre,
                                  engine::Vec2 size, engine::Color color = engine::Color::White()) {
        // Both anchors are the parent's lower-left corner and the pivot is the middle, so the
        // position is the element's centre counted from that corner: {960, 540} is the middle of a
        // 1920 x 1080 canvas.
        engine::GameObject* o = MakeElement(parent, name, {0, 0}, {0, 0}, centre, size);
        o->AddComponent<engine::UIImage>()->color = color;
        return o;
    }
    engine::UIButton* MakeButton(engine::GameObject* parent, const std::string& name, engine::Vec2 centre,
                                 engine::Vec2 size = {200, 100}) {
        // The image is added before the button, on the same object.
        return MakeImage(parent, name, centre, size)->AddComponent<engine::UIButton>();
    }
    bool Send(const SDL_Event& e) { return ui.HandleEvent(e, viewport); }
    // Mouse press and release at a point of a 1920x1080 canvas (y up) drawn at the fixture's viewport.
    engine::Vec2 ScreenOf(engine::Vec2 canvasPoint) const {
        // The scale comes from the height alone, so the result fits viewports of 16:9. At 960 x
        // 540 it is 0.5, and canvas point (380, 540) lands on x = 190, y = 540 - 270 = 270.
        const float s = static_cast<float>(viewport.h) / 1080.0f;
        return {viewport.x + canvasPoint.x * s, viewport.y + viewport.h - canvasPoint.y * s};
    }
    // Sends the press and the release with no motion before them and no frame between them.
    void ClickAt(engine::Vec2 canvasPoint) {
        const engine::Vec2 s = ScreenOf(canvasPoint);
        Send(MouseDown(s.x, s.y));
        Send(MouseUp(s.x, s.y));
    }
    void Frame(float seconds = 1.0f / 60.0f) { world.Step(seconds); }

    engine::World world;
    engine::UISystem& ui;
    engine::Tweens& tweens;
    // Read anew by Send and ScreenOf on each call, so a derived fixture may replace it before it
    // sends or draws.
    SDL_Rect viewport{0, 0, 1920, 1080};
};

// Records what pointer hooks it receives.
class PointerProbe : public engine::Behaviour, public engine::PointerHandler {
public:
    int downs = 0, ups = 0, clicks = 0, begins = 0, drags = 0, ends = 0, enters = 0, exits = 0;
    // A copy of the latest event of whichever kind, overwritten by each hook; check it before
    // sending the next event.
    engine::PointerEvent last;
    void OnPointerDown(const engine::PointerEvent& e) override { ++downs; last = e; }
    void OnPointerUp(const engine::PointerEvent& e) override { ++ups; last = e; }
    void OnPointerClick(const engine::PointerEvent& e) override { ++clicks; last = e; }
    void OnBeginDrag(const engine::PointerEvent& e) override { ++begins; last = e; }
    void OnDrag(const engine::PointerEvent& e) override { ++drags; last = e; }
    void OnEndDrag(const engine::PointerEvent& e) override { ++ends; last = e; }
    void OnPointerEnter(const engine::PointerEvent& e) override { ++enters; last = e; }
    void OnPointerExit(const engine::PointerEvent& e) override { ++exits; last = e; }
};

// Follows the pointer that drags it, as the layout editor's buttons do.
class Dragged : public engine::Behaviour,
                public engine::BeginDragHandler,
                public engine::DragHandler,
                public engine::EndDragHandler {
public:
    int begins = 0, ends = 0;
    // Stays at -2 until a drag begins, then keeps the id of the pointer that began the latest one.
    int64_t pointer = -2;
    void OnBeginDrag(const engine::PointerEvent& e) override { ++begins; pointer = e.pointerId; }
    void OnDrag(const engine::PointerEvent& e) override {
        // Moves the element to the pointer itself, without keeping the distance from where it was
        // grabbed. The object needs a RectTransform, since the result is used unchecked.
        GetComponent<engine::RectTransform>()->SetCanvasPosition(e.position);
    }
    void OnEndDrag(const engine::PointerEvent&) override { ++ends; }
};

inline void ExpectNear(engine::Vec2 actual, engine::Vec2 expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace ui_testing
