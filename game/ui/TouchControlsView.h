#pragma once
// Draws the engine's on-screen touch controls. The controls' layout (where each of the six buttons sits, its
// size, scale and opacity) lives in engine::TouchControls, which the layout editor changes and which reads the
// fingers; this view puts one image per button at its place every frame, with a "held" ring over the buttons
// under a finger.
//
// It also decides what the controls take: while the view is active and its canvas enabled the controls are
// shown, otherwise hidden (they then take no touches and report nothing). Left to follow the device (the
// setting's Auto, the default) they show only while the player's last device is touch: a key or a pad button
// hides them, the next finger brings them back. A button whose image object is inactive (an ability not owned:
// the HUD hides it) is not shown either. Before the first frame the canvas follows the setting (Off disables it).
#include "engine/core/Reflection.h"
#include "engine/ui/UISprite.h"

namespace engine {
class Canvas;
class TouchControls;
class UIImage;
}  // namespace engine

namespace game {

class TouchControlsView : public engine::Behaviour {
public:
    // The image of each button, by the input it feeds.
    engine::Ref<engine::UIImage> left;          // "Left"
    engine::Ref<engine::UIImage> right;         // "Right"
    engine::Ref<engine::UIImage> attack;        // "Attack"
    engine::Ref<engine::UIImage> jump;          // "Jump"
    engine::Ref<engine::UIImage> shot;          // "Shot" (the bow)
    engine::Ref<engine::UIImage> launchAttack;  // "LaunchAttack" (the heavy attack)
    engine::UISprite pressedSprite;             // drawn over a button while it is held

    static void Describe(engine::TypeBuilder<TouchControlsView>& t);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // Moves the images to the controls' layout and hands the shown state to the controls.
    void Refresh();
    // Whether the controls should take touches now: the view is active, its canvas enabled, and the player on
    // touch unless the setting forces them on.
    bool ShouldShow() const;

private:
    struct Slot {
        const char* input;
        engine::Ref<engine::UIImage> image;
        engine::Ref<engine::UIImage> held;  // the pressed ring, made in Awake
    };
    engine::TouchControls* Controls() const;
    void Place(Slot& slot, engine::TouchControls& controls, bool show);

    std::vector<Slot> slots_;
};

}  // namespace game
