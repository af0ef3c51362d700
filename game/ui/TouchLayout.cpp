/*
 * Moves the on-screen buttons' opacity, scale and positions between the key-value store and the
 * engine's touch controls. Loaded values and values from the setters pass through the same clamps,
 * so the buttons and the store hold the same limits. Opacity and scale are stored as soon as they
 * are set, positions only by SavePositions. A button's rectangle depends on its scale, so the
 * scale has to be in place before KeepOnScreen measures it. The factory layout supplies the
 * anchors and stands in for positions that are absent or not finite.
 */
#include "game/ui/TouchLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/input/TouchControls.h"
#include "engine/services/Services.h"
#include "game/flow/SaveKeys.h"

namespace game {

namespace {

struct Entry {
    const char* input;
    const char* key;
};
// The buttons in the order of the factory layout, with the names their stored positions go under.
constexpr Entry kEntries[] = {{"Left", "left"},     {"Right", "right"}, {"Attack", "attack"},
                              {"Jump", "jump"},     {"Shot", "bow"},    {"LaunchAttack", "hattack"}};

// std::clamp passes NaN through, because comparisons with it are false, so values are made finite
// before they are clamped.
float Finite(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

// The layout is built on the first call and not changed afterwards, so the returned pointer stays
// good. Callers must expect null for an input the layout lacks.
const engine::TouchButton* FactoryButton(const std::string& input) {
    static const std::vector<engine::TouchButton> factory = engine::TouchControls::DefaultLayout();
    for (const engine::TouchButton& b : factory)
        if (b.input == input) return &b;
    return nullptr;
}

}  // namespace

std::string TouchLayout::KeyName(const std::string& input) {
    for (const Entry& e : kEntries)
        if (input == e.input) return e.key;
    return "";
}

float TouchLayout::ClampOpacity(float opacity) {
    // 0.1 becomes a third and 2 becomes 1, but NaN and infinity become the default 0.9, not a
    // limit.
    return std::clamp(Finite(opacity, kDefaultOpacity), kMinOpacity, 1.0f);
}

float TouchLayout::ClampScale(float scale) { return std::clamp(Finite(scale, kDefaultScale), kMinScale, kMaxScale); }

void TouchLayout::KeepOnScreen(engine::TouchButton& button) {
    // Repaired first: a NaN position would fail the edge tests below and stay as it is.
    if (const engine::TouchButton* factory = FactoryButton(button.input)) {
        if (!std::isfinite(button.anchoredPosition.x)) button.anchoredPosition.x = factory->anchoredPosition.x;
        if (!std::isfinite(button.anchoredPosition.y)) button.anchoredPosition.y = factory->anchoredPosition.y;
    }
    // One measurement serves both axes, since each correction shifts only its own. With r.x = -15
    // the button moves 15 to the right.
    const engine::CanvasRect r = button.Rect();
    constexpr float W = engine::TouchControls::kReferenceWidth, H = engine::TouchControls::kReferenceHeight;
    // Canvas rectangles run y down, anchored positions y up.
    if (r.x < 0) button.anchoredPosition.x -= r.x;
    else if (r.x + r.w > W) button.anchoredPosition.x -= r.x + r.w - W;
    // With r.y = -10 the button is 10 above the top; adding -10 to a position that runs up lowers
    // it by 10.
    if (r.y < 0) button.anchoredPosition.y += r.y;
    else if (r.y + r.h > H) button.anchoredPosition.y += r.y + r.h - H;
}

void TouchLayout::LoadPositions(engine::TouchControls& controls) {
    engine::KeyValueStore& store = engine::Services::Store();
    for (engine::TouchButton& button : controls.buttons()) {
        const std::string key = KeyName(button.input);
        const engine::TouchButton* factory = FactoryButton(button.input);
        if (key.empty() || !factory) continue;
        // The anchor is not stored. A stored position is an offset from the factory anchor, so
        // that anchor goes back first.
        button.anchor = factory->anchor;
        button.anchoredPosition = {store.GetFloat(keys::ButtonX(key), factory->anchoredPosition.x),
                                   store.GetFloat(keys::ButtonY(key), factory->anchoredPosition.y)};
        KeepOnScreen(button);
    }
}

void TouchLayout::Load(engine::TouchControls& controls) {
    engine::KeyValueStore& store = engine::Services::Store();
    const float opacity = ClampOpacity(store.GetFloat(keys::kOpacity, kDefaultOpacity));
    const float scale = ClampScale(store.GetFloat(keys::kScale, kDefaultScale));
    for (engine::TouchButton& button : controls.buttons()) {
        button.alpha = opacity;
        button.scale = scale;
    }
    // The player's inset when one is set (SDL 2 reports no safe area of the screen to fall back on).
    if (store.HasKey(keys::kSafeArea)) controls.SetSafeInset(store.GetFloat(keys::kSafeArea, 0));
    // Comes last because it fits each button to the canvas at the scale just set.
    LoadPositions(controls);
}

void TouchLayout::SavePositions(const engine::TouchControls& controls) {
    engine::KeyValueStore& store = engine::Services::Store();
    for (const Entry& e : kEntries)
        for (const engine::TouchButton& button : controls.buttons())
            if (button.input == e.input) {
                store.SetFloat(keys::ButtonX(e.key), button.anchoredPosition.x);
                store.SetFloat(keys::ButtonY(e.key), button.anchoredPosition.y);
            }
}

void TouchLayout::SetOpacity(engine::TouchControls& controls, float opacity) {
    // Clamped before both uses, so the store never gets a value the buttons do not show.
    opacity = ClampOpacity(opacity);
    for (engine::TouchButton& button : controls.buttons()) button.alpha = opacity;
    engine::Services::Store().SetFloat(keys::kOpacity, opacity);
}

void TouchLayout::SetScale(engine::TouchControls& controls, float scale) {
    scale = ClampScale(scale);
    for (engine::TouchButton& button : controls.buttons()) {
        button.scale = scale;
        KeepOnScreen(button);  // a bigger button near an edge moves in
    }
    engine::Services::Store().SetFloat(keys::kScale, scale);
}

void TouchLayout::Reset(engine::TouchControls& controls) {
    SetOpacity(controls, kDefaultOpacity);
    // Scaling can push buttons inward, so the factory positions are written after it and replace
    // any such shift.
    SetScale(controls, kDefaultScale);
    for (engine::TouchButton& button : controls.buttons())
        if (const engine::TouchButton* factory = FactoryButton(button.input)) {
            button.anchor = factory->anchor;
            button.anchoredPosition = factory->anchoredPosition;
        }
}

}  // namespace game
