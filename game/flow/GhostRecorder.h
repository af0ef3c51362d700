#pragma once
// Keeps the best winning run of a level: while the level is played it notes where the hero is at every frame of
// the level clock, and records the input as a replay; when the run is won faster than the stored best (or there is
// none yet), both replace the stored ones in the data folder's "ghosts" folder. A slower win keeps the old best.
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Reflection.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/input/Replay.h"
#include "game/flow/GhostTrack.h"

namespace game {

class GhostRecorder : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<GhostRecorder>& t);

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // The finish time of the level's stored best run, if any (read when the level starts).
    std::optional<float> storedBest() const { return storedBest_; }

private:
    void Sample();
    void Finish();
    void DropInput();

    engine::Ref<engine::GameObject> player_;
    // The hero's sprite, looked up again only when the hero's components change.
    engine::Ref<engine::SpriteRenderer> sprite_;
    engine::Ref<const engine::GameObject> spriteOf_;
    uint32_t spriteVersion_ = 0;
    std::filesystem::path folder_;
    std::string level_;
    GhostTrack track_;
    std::optional<float> storedBest_;
    std::unique_ptr<engine::ReplayRecorder> input_;
    std::filesystem::path inputPart_;
    int frame_ = 0;
    bool done_ = false;
};

}  // namespace game
