#pragma once
// Rumble on the game controllers that have motors: one request sets every open pad shaking for a while (a new
// request replaces the one in progress, as SDL does). Off with the player's setting; without pads it does nothing.
namespace engine {

struct RumbleRequest {
    float strength = 0;  // 0..1 of the motors' range
    float seconds = 0;
};

class Rumble {
public:
    static void SetEnabled(bool on);
    static bool enabled();
    // Strength is clamped to 0..1 and the time to 0..2 s; returns how many pads took the request.
    static int Play(float strength, float seconds);
    // The last request that was played (while enabled), for the game's tests and the debug overlay.
    static RumbleRequest last();
};

}  // namespace engine
