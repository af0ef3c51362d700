#pragma once
// The lobbed aim of the water throwers (the swimmer and the water boss): the launch velocity of a projectile
// thrown at a fixed elevation so that its arc passes through the target.
//
// With the offset Δ to the target, its length D, the elevation θ and the gravity magnitude g, the launch speed is
//     v = sqrt(| D·(D·g) / ((Δy − D·tan θ) · 2·cos²θ) |)
// (the straight-line distance D stands for the horizontal one) and the velocity is (v·cos θ·s, v·sin θ), s the
// side of the target (+1 when it is straight above or below).
//
// Where no arc at θ reaches the target (it sits on or above the launch line, or at zero distance) the formula
// has no finite answer; the throw then goes at θ toward the target with the projectile's top speed, the
// highest-reaching throw it has. The velocity is therefore always finite.
#include "engine/core/Math.h"

namespace game::enemies {

// What a lob is thrown with.
struct LobThrow {
    float elevationRadians;  // θ
    float gravity;           // g, a magnitude
    engine::Vec2 topSpeed;   // the projectile's speed limit per axis, for the throws no arc can make
};

engine::Vec2 LobVelocity(engine::Vec2 offsetToTarget, const LobThrow& lob);

}  // namespace game::enemies
