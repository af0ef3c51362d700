#pragma once
// Turns short shake requests from anywhere in the game into the level's follow camera shaking.
// One object in each level carries it, with a reference to that level's follow camera.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/FollowCamera.h"

namespace game {

class CameraShake : public engine::Behaviour {
public:
    // Shared by every level: the shake in progress.
    static float ShakeAmplitude;    // amplitude gain while a shake runs
    static float ShakeFrequency;    // frequency gain while a shake runs
    static float ShakeElapsedTime;  // seconds of shaking left
    static constexpr float kRumbleFromAmplitude = 3;  // shakes this strong or more also rumble the pads
    static constexpr float kFullRumbleAmplitude = 7;  // ... at full strength from this amplitude
    static inline bool enabled = true;  // the player's "screen shake" setting: off, requests are ignored

    engine::Ref<engine::FollowCamera> VirtualCamera;
    engine::Ref<engine::CameraNoise> virtualCameraNoise;  // the camera's noise stage, found before the first frame

    static void Describe(engine::TypeBuilder<CameraShake>& t);

    // A new request replaces the one in progress outright (ignored while shaking is switched off).
    static void Shake(float duration, float amp, float freq);

    void Start() override;
    void Update() override;
};

}  // namespace game
