#include "game/level/CameraShake.h"

#include <algorithm>

#include "engine/input/Rumble.h"

#include "engine/core/World.h"

namespace game {

float CameraShake::ShakeAmplitude = 8;
float CameraShake::ShakeFrequency = 3;
float CameraShake::ShakeElapsedTime = 0;

void CameraShake::Describe(engine::TypeBuilder<CameraShake>& t) { t.Field("VirtualCamera", &CameraShake::VirtualCamera); }

void CameraShake::Shake(float duration, float amp, float freq) {
    // The strong shakes (a hit taken, a heavy blow, a crusher or a boss landing) are felt in the hands too; the
    // light ones of levers and rolling stones are only seen. Rumble has its own setting.
    if (amp >= kRumbleFromAmplitude) engine::Rumble::Play(std::min(1.0f, amp / kFullRumbleAmplitude), duration);
    if (!enabled) return;
    ShakeElapsedTime = duration;
    ShakeAmplitude = amp;
    ShakeFrequency = freq;
}

void CameraShake::Start() {
    if (VirtualCamera) virtualCameraNoise = VirtualCamera->noise();
}

void CameraShake::Update() {
    if (!VirtualCamera || !virtualCameraNoise) return;
    // The time left is tested before it is used up, so every frame that begins with some left shakes.
    if (ShakeElapsedTime > 0) {
        virtualCameraNoise->amplitudeGain = ShakeAmplitude;
        virtualCameraNoise->frequencyGain = ShakeFrequency;
        ShakeElapsedTime -= world().time().deltaTime;
    } else {
        virtualCameraNoise->amplitudeGain = 0;
        ShakeElapsedTime = 0;
    }
}

}  // namespace game
