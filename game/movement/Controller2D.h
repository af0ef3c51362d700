#pragma once
// The player's collision controller: slopes up to maxClimbAngle, one-way platforms (throughMask) that hold
// a body coming down, a wall-slide probe (wallslideMask) and the flag a carrying platform sets.
#include "game/movement/RaycastController.h"

namespace game {

class Controller2D : public RaycastController {
public:
    struct CollisionInfo : SlopeCollisionInfo {
        bool wallslideable = false;  // the wall-slide probe touches a wallslideMask surface (kept by Reset)
    };

    float maxClimbAngle = 80;
    float maxDescendAngle = 80;
    CollisionInfo collision;
    engine::Vec2 playerInput{};
    engine::RaycastHit2D hitThrough;

    void Start() override;
    void WriteTrace(nlohmann::json& out) const override;

    // Called by a carrying platform.
    void Move(engine::Vec2 moveAmount, bool standingOnPlatform);
    // The per-frame move: velocity × frame time, the directional input, and false.
    void Move(engine::Vec2 moveAmount, engine::Vec2 input, bool standingOnPlatform = false);

    static void Describe(engine::TypeBuilder<Controller2D>& t);

    // How far above the feet the top of a moving platform may stand for a player walking into its side to step
    // up onto it (a riser just leaving the floor, a ferry resting a little high) rather than meet a wall.
    static constexpr float kPlatformStep = 0.5f;
    // The widest seam between a ledge and a platform level with it (a lever's bridge, a ferry at its stop) that
    // a walking player crosses as if it were closed: one cell, and a little room for a stop off the grid.
    static constexpr float kPlatformSeam = 1.05f;

private:
    PassRules Rules();
    void StepOntoPlatform(engine::Vec2 moveAmount);
    void WalkOverSeam(engine::Vec2& moveAmount);
};

}  // namespace game
