#pragma once
// The camera the world is drawn through: orthographic, its size the half height of the view in world units,
// its position that of its object. The view always has the fixed aspect 16:9 (the window is letterboxed).
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace engine {

class World;

class Camera : public Component {
public:
    static constexpr float kAspect = 16.0f / 9.0f;

    float orthographicSize = 5.6f;  // a phone shows about 20 x 11 tiles
    Color backgroundColor{0.07f, 0.09f, 0.19f, 1.0f};

    static void Describe(TypeBuilder<Camera>& t);

    // The camera the world is drawn through: the first enabled one tagged "MainCamera", else the first enabled.
    static Camera* Main(const World& world);
    // Half the width and height of the view in world units.
    Vec2 HalfExtents() const { return {orthographicSize * kAspect, orthographicSize}; }
};

}  // namespace engine
