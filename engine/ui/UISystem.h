#pragma once
// The world's UI: draws every active root canvas in sort order and routes input to it.
//
// The host connects two seams:
//   * HandleEvent(event, viewport) for every SDL event of the window's pump; true means the UI used it (a press
//     on an element, a pointer the UI holds, a focus move or confirm). `viewport` is the letterboxed area of
//     the window in the events' coordinates (window pixels).
//   * Draw(renderer, viewport) after the world is drawn, with the viewport in the renderer's drawing
//     coordinates. A software renderer on an SDL_Surface works the same, for tests and tools.
// Textures belong to the renderer: call ReleaseGraphics before destroying a renderer the UI still draws with.
#include <SDL.h>

#include <memory>
#include <optional>

#include "engine/core/World.h"
#include "engine/ui/UIImageCache.h"
#include "engine/ui/UINavigator.h"
#include "engine/ui/UIPointerRouter.h"
#include "engine/ui/UITextCache.h"

namespace engine {

class UIFontCache;

class UISystem : public WorldSystem {
public:
    explicit UISystem(World& world);
    ~UISystem() override;

    // The world's UI system, added on first use when the world was built without one.
    static UISystem& Of(World& world);

    bool HandleEvent(const SDL_Event& event, SDL_Rect viewport);
    // windowSize turns a touch's normalised position into window pixels; {0, 0} asks SDL for the event's
    // window, else takes the viewport centred in the window.
    bool HandleEvent(const SDL_Event& event, SDL_Rect viewport, SDL_Point windowSize);
    void Draw(SDL_Renderer* renderer, SDL_Rect viewport);
    // The world's frame: draws over what the render system drew, in its letterboxed viewport.
    void Draw() override;
    void ReleaseGraphics();

    // The element a point of the screen would press, or null.
    GameObject* Raycast(Vec2 screen, SDL_Rect viewport) const;
    UISelectable* focused() const { return navigator_.focused(); }
    void SetFocus(UISelectable* selectable) { navigator_.SetFocus(selectable); }
    void SetDragThreshold(float pixels) { pointers_.dragThreshold = pixels; }
    int PressedPointerCount() const { return pointers_.PressedCount(); }

    void BeforeSceneUnload() override;

private:
    bool HandleKey(SDL_Keycode key, SDL_Rect viewport);
    bool HandleControllerButton(Uint8 button, SDL_Rect viewport);
    bool HandleControllerAxis(Uint8 axis, Sint16 value, SDL_Rect viewport);
    bool Navigate(UIMoveDirection direction, SDL_Rect viewport);
    bool Submit(SDL_Rect viewport);
    static Vec2 TouchToWindow(const SDL_TouchFingerEvent& finger, SDL_Rect viewport, SDL_Point windowSize);

    World& world_;
    UIPointerRouter pointers_;
    UINavigator navigator_;
    UIImageCache images_;
    UITextCache texts_;
    std::unique_ptr<UIFontCache> fonts_;  // opened on the first draw: a headless world never starts SDL_ttf
    int stickX_ = 0, stickY_ = 0;         // the left stick's last direction, for one move per push
};

}  // namespace engine
