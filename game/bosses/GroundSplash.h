#pragma once
// The first boss's arena floor: when the boss lands it plays the splash (a shock wave along the floor, which
// hurts through the tag of its own collider) and shakes the camera hard.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace engine {
class Animator;
}

namespace game {

class GroundSplash : public engine::Behaviour {
public:
    float Stime = 0;  // seconds from the boss's landing call to the splash

    static void Describe(engine::TypeBuilder<GroundSplash>& t);

    void Start() override;
    // Plays the splash after Stime seconds.
    void Splash();

private:
    engine::Task SplashSequence();
    engine::Ref<engine::Animator> animator;
};

}  // namespace game
