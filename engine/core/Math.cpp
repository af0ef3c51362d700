/*
 * Steps a value toward a target, either with a damped velocity or by a bounded amount.
 */
#include "engine/core/Math.h"

namespace engine::math {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    // Keeps the division below finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates e^-x for x >= 0 without calling the exponential.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    // A far target is treated as one at most maxChange away, which limits speed.
    change = std::clamp(change, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Never overshoot the target.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        velocity = deltaTime > 0 ? (output - originalTarget) / deltaTime : 0.0f;
    }
    return output;
}

float MoveTowards(float current, float target, float maxDelta) {
    // From 9 to 10 with maxDelta 3 this returns exactly 10; from 0 the line below gives 3.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + math::Sign(target - current) * maxDelta;
}

}  // namespace engine::math
