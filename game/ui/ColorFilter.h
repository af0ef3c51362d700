#pragma once
// The full-screen colour filter: a warm wash over the whole picture, switched from the settings. One filter serves
// the whole run: the first one created survives every scene load and later ones remove themselves. Whether it is
// shown is a setting ("ColorFilter"), kept in the store and applied as the game starts.
#include "engine/core/Reflection.h"

namespace game {

class ColorFilter : public engine::Behaviour {
public:
    static inline engine::Ref<ColorFilter> instance;

    bool isAcitve = false;                  // the filter is shown
    engine::Ref<engine::GameObject> filter;  // the picture shown and hidden; this object when unset

    static void Describe(engine::TypeBuilder<ColorFilter>& t);
    void Awake() override;

    // Flips the filter of the surviving instance, whichever filter object it is called on, and stores it.
    void SwitchActive();
    // Shows or hides the surviving filter (nothing without one).
    static void Show(bool shown);
    static bool Shown();

private:
    void Apply();
};

}  // namespace game
