#pragma once
// The stored layout of the six on-screen buttons: where each sits, their opacity and their scale, read into the
// engine's touch controls and written back from them. Whatever the store holds, the layout that comes out is
// playable: every button wholly on the screen, at least a third opaque, and neither tiny nor huge.
#include <string>

namespace engine {
class TouchControls;
struct TouchButton;
}  // namespace engine

namespace game {

class TouchLayout {
public:
    static constexpr float kDefaultOpacity = 0.9f;
    static constexpr float kDefaultScale = 1.1f;
    static constexpr float kMinOpacity = 1.0f / 3.0f;
    static constexpr float kMinScale = 0.6f;
    static constexpr float kMaxScale = 1.6f;

    // The store's name of the button that feeds `input` ("left" for "Left", "hattack" for "LaunchAttack"), or "".
    static std::string KeyName(const std::string& input);

    static float ClampOpacity(float opacity);
    static float ClampScale(float scale);
    // Moves the button the least distance that puts it wholly on the reference canvas. Every screen shape's
    // canvas is at least the reference in both directions and buttons keep their place from their corner, so
    // a layout on the reference canvas is on screen at every shape.
    static void KeepOnScreen(engine::TouchButton& button);

    // The stored positions, opacity and scale into the controls (defaults for what was never stored).
    static void Load(engine::TouchControls& controls);
    // The stored positions only.
    static void LoadPositions(engine::TouchControls& controls);
    static void SavePositions(const engine::TouchControls& controls);
    // Opacity and scale of all six buttons, clamped; stored at once.
    static void SetOpacity(engine::TouchControls& controls, float opacity);
    static void SetScale(engine::TouchControls& controls, float scale);
    // The factory places (not stored until saved), opacity and scale (stored).
    static void Reset(engine::TouchControls& controls);
};

}  // namespace game
