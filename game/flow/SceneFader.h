#pragma once
// The level's full-screen fader: a black image whose opacity follows a curve of the fade clock (0 clear at 0,
// black at 1). It fades in when the scene starts, fades out before a scene change, and blinks dark and back
// when the player is moved to a checkpoint.
#include <string>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Reflection.h"

namespace engine {
class UIImage;
}

namespace game {

class SceneFader : public engine::Behaviour {
public:
    engine::Ref<engine::UIImage> img;  // the full-screen image; always black, only its opacity changes
    // Opacity as a function of the fade clock (0..1); without keys the opacity is the clock itself.
    engine::AnimationCurve curve;

    static void Describe(engine::TypeBuilder<SceneFader>& t);

    void Start() override;

    engine::Task FadeIn();                   // black to clear in one second
    engine::Task FadeOut();                  // clear to black in one second
    engine::Task FadeOut(std::string scene);  // ... then loads the scene named `scene`
    engine::Task FadeOutnIn();               // black at once, then clear in one second

    // Bound to buttons.
    void FadeTo(std::string scene);  // starts FadeOut(scene)
    void FadetoBlack();              // starts FadeOut()
    // Starts FadeOutnIn (the checkpoint blink).
    void StartFadeOutnIn();

    // The opacity set last (0 clear, 1 black).
    float alpha() const { return alpha_; }

private:
    void SetOpacityAt(float clock);
    engine::Task FadeInFrom(float clock);
    float alpha_ = 0;
};

}  // namespace game
