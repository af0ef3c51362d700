#include "game/enemies/LobAim.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game::enemies {

namespace {

// The fastest throw at the elevation that the projectile keeps on both axes.
float TopSpeedAt(float cosTheta, float sinTheta, engine::Vec2 topSpeed) {
    const float alongX = std::abs(cosTheta) > 1e-6f ? topSpeed.x / std::abs(cosTheta)
                                                    : std::numeric_limits<float>::infinity();
    const float alongY = std::abs(sinTheta) > 1e-6f ? topSpeed.y / std::abs(sinTheta)
                                                    : std::numeric_limits<float>::infinity();
    const float speed = std::min(alongX, alongY);
    return std::isfinite(speed) ? speed : 0.0f;
}

}  // namespace

engine::Vec2 LobVelocity(engine::Vec2 offsetToTarget, const LobThrow& lob) {
    const float theta = lob.elevationRadians;
    const float cosTheta = std::cos(theta), sinTheta = std::sin(theta);
    const float side = offsetToTarget.x >= 0 ? 1.0f : -1.0f;
    const float distance = offsetToTarget.Length();

    const float belowLaunchLine = offsetToTarget.y - distance * std::tan(theta);
    const float denominator = belowLaunchLine * 2 * cosTheta * cosTheta;
    float speed = std::sqrt(std::abs(distance * (distance * lob.gravity) / denominator));
    // No arc at θ passes through a target on or above the launch line, nor through the thrower's own place.
    const bool reachable = distance > 1e-4f && belowLaunchLine < 0 && std::isfinite(speed);
    if (!reachable) speed = TopSpeedAt(cosTheta, sinTheta, lob.topSpeed);
    return {speed * cosTheta * side, speed * sinTheta};
}

}  // namespace game::enemies
