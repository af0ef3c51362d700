#pragma once
// Creates the player at the level's start point, points the follow camera at it, remembers the last checkpoint
// the player touched and brings the player back there: after a fall that costs a heart, after a death paid off
// with gems (the price rises by one with each such revive in the level) and after a rewarded advert.
#include "engine/core/Reflection.h"

namespace engine {
class FollowCamera;
}

namespace game {

class Player;
class SceneFader;

class CheckpointController : public engine::Behaviour {
public:
    engine::TemplateRef playerPrefab;                     // the player character
    engine::Ref<engine::GameObject> initialPlayerPosition;  // start point, and the first checkpoint
    engine::Ref<engine::FollowCamera> vcamera;            // the level's follow camera (else the scene's one)
    engine::Ref<SceneFader> fader;

    // Gem price of the next gem revive; back to 1 at every level start.
    static inline int reviveCost = 1;

    static void Describe(engine::TypeBuilder<CheckpointController>& t);

    void Awake() override;
    void Start() override;

    void SaveCheckpoint(engine::Vec2 checkpointPosition);
    void ReturnToCheckpointMinusHP();
    void ReviveFromCheckpoint();
    void ReviveFromCheckpointRewarded();
    void TeleportToCheckpoint();

    engine::Vec2 lastPosition() const { return lastPosition_; }
    engine::GameObject* playerObject() const { return playerObject_.get(); }

private:
    void Revive();

    engine::Ref<Player> player_;
    engine::Ref<engine::GameObject> playerObject_;
    engine::Vec2 lastPosition_{};
};

}  // namespace game
