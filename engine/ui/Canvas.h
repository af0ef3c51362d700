#pragma once
// The root of a UI: a reference resolution (1920x1080) scaled to the viewport it is drawn in. By default the
// canvas expands: the reference fits inside the viewport and the canvas grows along the other direction, so a
// 20:9 phone gets a canvas 1080 high and 2400 wide, a 4:3 tablet one 1920 wide and 1440 high, and what is laid
// out for 1920x1080 fits at every shape. Without expand the scale blends between matching the width
// (matchWidthOrHeight 0) and the height (1) in logarithmic space. Canvases draw in sort
// order (higher on top). A disabled canvas hides its subtree; a canvas inside another draws with it.
#include <SDL.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/UIRect.h"

namespace engine {

class Canvas final : public Component {
public:
    Vec2 referenceResolution{1920, 1080};
    bool expand = true;            // the reference fits inside; else matchWidthOrHeight decides
    float matchWidthOrHeight = 1;  // 0 width, 1 height
    int sortOrder = 0;
    // Whether keyboard and gamepad focus may move among this canvas's buttons (off for a HUD over play, whose
    // keys steer the player).
    bool navigation = true;
    Ref<GameObject> firstSelected;  // where focus starts; else the top-left selectable

    static void Describe(TypeBuilder<Canvas>& t);

    // The scale factor for a viewport.
    static float ScaleFor(SDL_Rect viewport, Vec2 referenceResolution, float matchWidthOrHeight);
    static float ExpandScaleFor(SDL_Rect viewport, Vec2 referenceResolution);
    // Remembers the viewport the canvas is laid out for (the UI system calls this for every draw and event).
    void Apply(SDL_Rect viewport);
    SDL_Rect viewport() const;
    float scaleFactor() const;
    Vec2 size() const;  // in canvas units
    UIRect rect() const { return {0, 0, size().x, size().y}; }
    Affine2 canvasToScreen() const;
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvasPoint) const;

    bool isRootCanvas() const;
    // The active, enabled root canvases of a world, in drawing order (sort order, then creation).
    static std::vector<Canvas*> RootCanvases(const World& world);

    void OnEnable() override;
    void OnDisable() override;

private:
    bool applied_ = false;
    SDL_Rect viewport_{0, 0, 0, 0};
};

}  // namespace engine
