#pragma once
// Keyboard and gamepad focus. Focus moves among the selectables a pointer could reach (interactable,
// navigable, on a canvas with navigation on, and not covered at their centre), to the nearest one in the
// pressed direction; with nothing focused, a move starts from the topmost canvas's firstSelected, else its
// top-left selectable. Confirm presses the focused element. The mouse moves the focus to what it hovers.
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UISelectable.h"

namespace engine {

class UINavigator {
public:
    struct Candidate {
        UISelectable* selectable = nullptr;
        Canvas* canvas = nullptr;
        Vec2 centre;  // screen pixels
    };

    UISelectable* focused() const { return focused_.get(); }
    void SetFocus(UISelectable* selectable) { focused_ = selectable; }
    void Clear() { focused_ = nullptr; }

    // True when the move was used (focus exists or was found).
    bool Move(UIMoveDirection direction, const std::vector<CanvasLayout>& layouts);
    // Focuses the element under a screen point when the keys could reach it; true when it did.
    bool FocusUnder(Vec2 screen, const std::vector<CanvasLayout>& layouts);
    // True when a focused element was confirmed.
    bool Submit(const std::vector<CanvasLayout>& layouts);

    static std::vector<Candidate> Candidates(const std::vector<CanvasLayout>& layouts);
    // The best candidate from `from` in a direction (screen space, y down), or null.
    static UISelectable* Nearest(const std::vector<Candidate>& candidates, Vec2 from, UIMoveDirection direction,
                                 const UISelectable* exclude);

private:
    UISelectable* Start(const std::vector<Candidate>& candidates, const std::vector<CanvasLayout>& layouts) const;
    Ref<UISelectable> focused_;
};

}  // namespace engine
