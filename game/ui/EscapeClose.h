#pragma once
// Closes the panel it sits on when the "Escape" input goes down (Esc, or Start on a pad). Panels stack: only the
// one opened last among those open closes, so one press closes one panel, and the pause menu under them stays
// until every panel above it is closed.
#include <vector>

#include "engine/core/Reflection.h"

namespace game {

class EscapeClose : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<EscapeClose>&) {}

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Whether a panel with this behaviour is open, or one closed on this frame's press: the press is used up.
    static bool HoldsEscape(const engine::World& world);

private:
    static inline std::vector<engine::Ref<EscapeClose>> open_;  // in the order they were opened
    static inline int usedOnFrame_ = -1;                       // the frame whose press closed a panel...
    static inline const engine::World* usedIn_ = nullptr;       // ...in this world
    int openedOnFrame_ = -1;
};

}  // namespace game
