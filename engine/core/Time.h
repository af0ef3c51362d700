#pragma once
// Frame time, the game clock and the time scale. Inside a fixed step deltaTime reads as the fixed step.

namespace engine {

struct Time {
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    float deltaTime = 0;           // game seconds of this frame (scaled; fixed step inside fixed steps)
    float unscaledDeltaTime = 0;   // real seconds of this frame, capped at kMaximumDeltaTime
    double time = 0;               // game clock: sum of scaled frame times
    double unscaledTime = 0;
    double fixedTime = 0;          // game time of the latest fixed step
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;           // 0 holds the game clock, fixed steps, timed waits and delayed calls
    int frameCount = 0;            // frames completed
    int targetFrameRate = -1;      // -1: as fast as the display allows
    bool inFixedStep = false;
};

}  // namespace engine
