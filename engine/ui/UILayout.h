#pragma once
// Lays out the UI: walks each root canvas's active subtree in drawing order (parents before children, later
// siblings on top) and gives every object its rectangle, its maps to canvas units and to the screen, and
// what its canvas groups make of it. Drawing, hit-testing and focus all read this one list.
#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/ui/Affine2.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIRect.h"

namespace engine {

class Canvas;
class GameObject;
class RectTransform;
class Transform;
class World;

struct UINode {
    GameObject* object = nullptr;
    RectTransform* rectTransform = nullptr;  // null: the object fills its parent's rectangle
    UIRect rect;                             // in the object's own space
    Affine2 toCanvas;                        // object space -> canvas units
    Affine2 toScreen;                        // object space -> screen pixels
    CanvasGroup::Effect group;
};

struct CanvasLayout {
    Canvas* canvas = nullptr;
    Affine2 canvasToScreen;
    std::vector<UINode> nodes;  // drawing order
};

// Where one object is, with its parent's rectangle and map (what moving it needs).
struct UIPlacement {
    Canvas* canvas = nullptr;
    UIRect rect;
    Affine2 toCanvas;
    UIRect parentRect;
    Affine2 parentToCanvas;
};

class UILayout {
public:
    // Every active root canvas of the world laid out for the viewport, bottom canvas first.
    static std::vector<CanvasLayout> Build(const World& world, SDL_Rect viewport);
    // One canvas at its current viewport.
    static CanvasLayout BuildCanvas(Canvas& canvas);
    // One object through its chain of parents (nullopt when it is under no canvas).
    static std::optional<UIPlacement> Place(const GameObject& object);
    // Scale (x, y of localScale) and z rotation of a transform about a pivot point of the rectangle.
    static Affine2 LocalMatrix(const UIRect& rect, Vec2 pivot, const Transform& transform);
    static UIRect RectIn(const GameObject& object, const UIRect& parentRect);
    static Vec2 PivotOf(const GameObject& object);
};

}  // namespace engine
