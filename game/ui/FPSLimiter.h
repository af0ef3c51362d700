#pragma once
// Caps the frame rate at 60 frames a second when it is created: smooth on phones, and kind to their batteries.
#include "engine/core/Reflection.h"

namespace game {

class FPSLimiter : public engine::Behaviour {
public:
    static constexpr int kTargetFrameRate = 60;
    static void Describe(engine::TypeBuilder<FPSLimiter>&) {}
    void Awake() override;
};

}  // namespace game
