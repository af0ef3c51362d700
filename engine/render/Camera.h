#pragma once
// The camera the world is drawn through: orthographic, its size the half height of a 16:9 view in world units,
// its position that of its object. The view follows the screen's shape: a wider screen keeps the height and
// shows more of the level side to side; a narrower one (a 4:3 tablet) keeps the 16:9 width and shows more
// height. Shapes beyond 4:3 and 2560x1080 are clamped to those, and the rest of the screen is bars on the long side.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace engine {

class World;

class Camera : public Component {
public:
    static constexpr float kAspect = 16.0f / 9.0f;      // the shape the camera's size is given for
    static constexpr float kMinAspect = 4.0f / 3.0f;    // the narrowest view shown without bars
    // The widest: 2560x1080, the widest of the screens sold as 21:9 (64:27, a little beyond 21:9 itself).
    static constexpr float kMaxAspect = 64.0f / 27.0f;

    float orthographicSize = 5.6f;  // a phone shows about 20 x 11 tiles
    Color backgroundColor{0.07f, 0.09f, 0.19f, 1.0f};

    Camera();
    ~Camera() override;
    static void Describe(TypeBuilder<Camera>& t);
    void Awake() override;

    // The camera the world is drawn through: the first enabled one tagged "MainCamera", else the first enabled
    // (of those in the world's active objects, in creation order).
    static Camera* Main(const World& world);
    // The shape of the screen the view is drawn on (width / height), clamped to kMinAspect..kMaxAspect. The
    // renderer sets it every frame from its output; a headless run that draws nothing keeps 16:9.
    void SetAspect(float aspect);
    float aspect() const { return aspect_; }
    // Half the width and height of the view in world units.
    Vec2 HalfExtents() const { return HalfExtentsFor(orthographicSize, aspect_); }
    static Vec2 HalfExtentsFor(float orthographicSize, float aspect);
    // The aspect a screen of this size is shown at (its own, clamped).
    static float ClampAspect(int width, int height);

private:
    float aspect_ = kAspect;
    // Main is asked every frame: it walks the cameras woken so far (there are one or two) instead of every
    // component of the world. Kept in creation order, which is the order the world keeps its components in.
    std::uint64_t sequence_;
    bool listed_ = false;
};

}  // namespace engine
