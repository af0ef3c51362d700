/*
 * Routes SDL input to the world's canvases and paints them. Input, raycasts and drawing each build
 * a fresh layout, so they follow the scene as it stands at that moment. Mouse and finger events go
 * to the pointer router, keys and controller to the navigator; a press clears the navigator's
 * focus, while mouse movement passes it the element under the pointer. Draw tints the selectables,
 * finds the highlighted one, then paints every enabled graphic in layout order.
 */
#include "engine/ui/UISystem.h"

#include "engine/render/RenderSystem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIFontCache.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIPainter.h"
#include "engine/ui/UIRaycaster.h"

namespace engine {

namespace {
constexpr Sint16 kStickThreshold = 16384;  // half way
constexpr float kHighlightGrowth = 1.06f;   // how much larger the highlighted element is drawn
}

UISystem::UISystem(World& world) : world_(world) {}

// Textures are left to their renderer, which may already be gone; SDL frees them with it.
UISystem::~UISystem() = default;

// Repeated calls return the same system; one is added only when the world has none.
UISystem& UISystem::Of(World& world) {
    if (UISystem* ui = world.GetSystem<UISystem>()) return *ui;
    return world.AddSystem<UISystem>(world);
}

// The font cache is kept, and the next draw fills the image and text caches again.
void UISystem::ReleaseGraphics() {
    images_.Release();
    texts_.Release();
}

// Held pointers and the focus refer to objects of the scene that is about to go, so both are
// dropped before it does.
void UISystem::BeforeSceneUnload() {
    pointers_.Reset();
    navigator_.Clear();
}

// The point and the viewport must be in the same coordinates, as the layout is built from the
// viewport.
GameObject* UISystem::Raycast(Vec2 screen, SDL_Rect viewport) const {
    const auto hit = UIRaycaster::Raycast(UILayout::Build(world_, viewport), screen);
    return hit ? hit->object : nullptr;
}

// SDL reports a finger as a fraction of the window, so 0.5 across a window 800 wide becomes 400.
// The window size comes from the caller, else from SDL, else from the viewport.
Vec2 UISystem::TouchToWindow(const SDL_TouchFingerEvent& finger, SDL_Rect viewport, SDL_Point windowSize) {
    int w = windowSize.x, h = windowSize.y;
    if (w <= 0 || h <= 0) {
        if (SDL_Window* window = SDL_GetWindowFromID(finger.windowID)) SDL_GetWindowSize(window, &w, &h);
    }
    if (w <= 0 || h <= 0) {
        // Assumes equal bars on both sides: a viewport at x = 100 that is 600 wide means a window
        // 800 wide.
        w = viewport.x * 2 + viewport.w;
        h = viewport.y * 2 + viewport.h;
    }
    return {finger.x * static_cast<float>(w), finger.y * static_cast<float>(h)};
}

bool UISystem::HandleEvent(const SDL_Event& event, SDL_Rect viewport) { return HandleEvent(event, viewport, {0, 0}); }

bool UISystem::HandleEvent(const SDL_Event& event, SDL_Rect viewport, SDL_Point windowSize) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches also arrive as mouse events; the finger events handle them.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
            const Vec2 at{static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
            const auto layouts = UILayout::Build(world_, viewport);
            if (event.type == SDL_MOUSEBUTTONUP) return pointers_.Up(PointerEvent::kMouse, at, layouts);
            // A press moves control to the pointer, so the highlight left by the keys goes. A
            // release leaves the focus alone.
            navigator_.Clear();
            return pointers_.Down(PointerEvent::kMouse, at, layouts);
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
            const Vec2 at{static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
            const auto layouts = UILayout::Build(world_, viewport);
            // This result alone is returned: a mouse move that only changes the highlight does not
            // count as used by the UI.
            const bool used = pointers_.Move(PointerEvent::kMouse, at, layouts);
            navigator_.FocusUnder(at, layouts);  // hover and keys show one highlighted element
            return used;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;  // the mouse, seen as a touch
            const Vec2 at = TouchToWindow(event.tfinger, viewport, windowSize);
            // Each finger is its own pointer, so its down, motion and up events must carry the
            // same id.
            const int64_t id = static_cast<int64_t>(event.tfinger.fingerId);
            const auto layouts = UILayout::Build(world_, viewport);
            if (event.type == SDL_FINGERDOWN) {
                navigator_.Clear();
                return pointers_.Down(id, at, layouts);
            }
            if (event.type == SDL_FINGERMOTION) return pointers_.Move(id, at, layouts);
            return pointers_.Up(id, at, layouts);
        }
        case SDL_KEYDOWN:
            // A held arrow keeps moving; a held Enter presses once.
            if (event.key.repeat && event.key.keysym.sym != SDLK_LEFT && event.key.keysym.sym != SDLK_RIGHT &&
                event.key.keysym.sym != SDLK_UP && event.key.keysym.sym != SDLK_DOWN)
                return false;
            return HandleKey(event.key.keysym.sym, viewport);
        case SDL_CONTROLLERBUTTONDOWN: return HandleControllerButton(event.cbutton.button, viewport);
        case SDL_CONTROLLERAXISMOTION: return HandleControllerAxis(event.caxis.axis, event.caxis.value, viewport);
        default: return false;
    }
}

bool UISystem::Navigate(UIMoveDirection direction, SDL_Rect viewport) {
    return navigator_.Move(direction, UILayout::Build(world_, viewport));
}

bool UISystem::Submit(SDL_Rect viewport) { return navigator_.Submit(UILayout::Build(world_, viewport)); }

bool UISystem::HandleKey(SDL_Keycode key, SDL_Rect viewport) {
    switch (key) {
        case SDLK_LEFT: return Navigate(UIMoveDirection::Left, viewport);
        case SDLK_RIGHT: return Navigate(UIMoveDirection::Right, viewport);
        case SDLK_UP: return Navigate(UIMoveDirection::Up, viewport);
        case SDLK_DOWN: return Navigate(UIMoveDirection::Down, viewport);
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE: return Submit(viewport);
        default: return false;
    }
}

bool UISystem::HandleControllerButton(Uint8 button, SDL_Rect viewport) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Navigate(UIMoveDirection::Left, viewport);
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Navigate(UIMoveDirection::Right, viewport);
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return Navigate(UIMoveDirection::Up, viewport);
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Navigate(UIMoveDirection::Down, viewport);
        case SDL_CONTROLLER_BUTTON_A: return Submit(viewport);
        default: return false;
    }
}

// Turns a stream of axis values into single moves by acting only when the direction changes. On
// one axis the values 8000, 20000, 30000, 5000, -20000 give nothing, a move, nothing, a reset and
// a move the other way.
bool UISystem::HandleControllerAxis(Uint8 axis, Sint16 value, SDL_Rect viewport) {
    if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return false;
    const int direction = value >= kStickThreshold ? 1 : value <= -kStickThreshold ? -1 : 0;
    int& last = axis == SDL_CONTROLLER_AXIS_LEFTX ? stickX_ : stickY_;
    if (direction == last) return false;
    // Stored before the centre check, so that letting the stick go readies it for another push the
    // same way.
    last = direction;
    if (direction == 0) return false;
    if (axis == SDL_CONTROLLER_AXIS_LEFTX)
        return Navigate(direction > 0 ? UIMoveDirection::Right : UIMoveDirection::Left, viewport);
    return Navigate(direction > 0 ? UIMoveDirection::Down : UIMoveDirection::Up, viewport);  // stick y is down
}

void UISystem::Draw() {
    RenderSystem* render = world_.GetSystem<RenderSystem>();
    if (!render || !render->renderer()) return;
    // SDL draws relative to the current viewport. The rectangle passed below already holds the
    // letterbox offset, so a viewport left set here would add it twice.
    SDL_RenderSetViewport(render->renderer(), nullptr);
    Draw(render->renderer(), render->viewport());
}

void UISystem::Draw(SDL_Renderer* renderer, SDL_Rect viewport) {
    if (!renderer || viewport.w <= 0 || viewport.h <= 0) return;
    if (!fonts_) fonts_ = std::make_unique<UIFontCache>();
    const auto layouts = UILayout::Build(world_, viewport);
    // Runs each frame before any label asks for its raster, so the textures of destroyed labels do
    // not pile up.
    texts_.Prune();
    // Tints first: a selectable's graphic may be drawn before the selectable's own object.
    UISelectable* focus = navigator_.focused();
    for (const CanvasLayout& layout : layouts)
        for (const UINode& node : layout.nodes)
            for (UISelectable* s : node.object->GetComponents<UISelectable>())
                if (s->enabled()) s->ApplyTint(s == focus);
    // The highlighted element (the focus, or under the mouse) is drawn a little larger about its middle, with
    // everything it holds.
    const GameObject* grown = nullptr;
    Affine2 grow;
    // The first highlighted selectable in layout order wins, so at most one element grows. This
    // needs its own pass because the element's children, or graphics painted earlier, must know
    // the choice before painting starts.
    for (const CanvasLayout& layout : layouts)
        for (const UINode& node : layout.nodes)
            for (UISelectable* s : node.object->GetComponents<UISelectable>())
                if (!grown && s->enabled() && s->CurrentState(s == focus) == UISelectable::State::Highlighted) {
                    grown = node.object;
                    const Vec2 centre = node.toScreen.Apply(node.rect.center());
                    // Applied right to left: the centre moves to the origin, the scale acts, and
                    // the centre moves back. With the centre at (100, 50), the point (200, 50)
                    // lands on (206, 50).
                    grow = Affine2::Translation(centre) * Affine2::Scaling({kHighlightGrowth, kHighlightGrowth}) *
                           Affine2::Translation(-centre);
                }
    // Walks from the object up through its parents, so the grown element counts as inside itself.
    const auto inside = [grown](const GameObject* o) {
        for (const Transform* t = o ? &o->transform : nullptr; t; t = t->parent())
            if (t->gameObject() == grown) return true;
        return false;
    };
    UIPainter painter(renderer);
    UIDrawContext context{painter, images_, *fonts_, texts_};
    painter.Begin(viewport);
    for (const CanvasLayout& layout : layouts)
        for (const UINode& node : layout.nodes) {
            // A copy, so the growth affects painting alone. Hit tests build their own layout and
            // keep the element's normal size. The growth multiplies on the left because it works
            // in screen coordinates, after the node's own transform.
            UINode drawn = node;
            if (grown && inside(node.object)) drawn.toScreen = grow * node.toScreen;
            for (UIGraphic* graphic : node.object->GetComponents<UIGraphic>())
                if (graphic->enabled()) graphic->Draw(context, drawn);
        }
    painter.End();
}

}  // namespace engine
