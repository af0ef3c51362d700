/*
 * Collects two records of the same run, sampled hero positions and raw input, and commits them
 * only after a winning run beats the stored time. Start decides whether recording is possible and
 * opens a temporary input file. LateUpdate feeds both records each frame until Finish sets done_.
 * Input goes to a ".part" file, so the previous best replay stays intact while the new run is
 * undecided. Any run that is not kept ends in DropInput.
 */
#include "game/flow/GhostRecorder.h"

#include <system_error>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/Services.h"
#include "game/flow/CheckpointController.h"
#include "game/flow/GameManager.h"

namespace game {

void GhostRecorder::Describe(engine::TypeBuilder<GhostRecorder>& /*t*/) {}

void GhostRecorder::Start() {
    folder_ = engine::Services::dataFolder();
    level_ = world().scenes().activeSceneName();
    // Without a data folder (tests) or a named level there is nowhere to keep a best run.
    if (folder_.empty() || !GhostTrack::IsLevelName(level_)) {
        // Turns LateUpdate off for good; input_ is still null, so OnDestroy has nothing to delete
        // either.
        done_ = true;
        return;
    }
    track_.level = level_;
    if (const auto best = GhostTrack::Load(GhostTrack::FileFor(folder_, level_))) storedBest_ = best->finishTime;

    inputPart_ = GhostTrack::ReplayFileFor(folder_, level_).string() + ".part";
    std::error_code ec;
    std::filesystem::create_directories(inputPart_.parent_path(), ec);
    try {
        input_ = std::make_unique<engine::ReplayRecorder>(inputPart_.string(), level_, 0);
    } catch (const engine::LoadError& e) {
        // input_ stays null after a failed open, and the position track is still recorded and can
        // be saved alone.
        engine::Log::Warning(std::string("ghost: ") + e.what() + "; this run's input is not kept");
    }
}

void GhostRecorder::LateUpdate() {
    if (done_) return;
    if (input_) input_->Record(frame_, world().input());
    // Counts every recorded frame, including those before the level clock starts, because the
    // replay needs the input from the scene's first frame.
    ++frame_;
    const GameManager* level = GameManager::current.get();
    if (!level) return;
    // Sampled before the win is tested, so the winning frame's position can still enter the track.
    Sample();
    if (level->isGameOver && level->won()) Finish();
}

void GhostRecorder::Sample() {
    const GameManager* level = GameManager::current.get();
    // A clock that has not moved adds no sample, which keeps the times strictly rising and skips
    // frames where the clock stands still.
    const float clock = level->totalGameTime;
    // The ghost starts with the level clock: nothing is noted before the first input starts it.
    if (clock <= 0 || (!track_.samples.empty() && clock <= track_.samples.back().time)) return;
    // The hero is found once, not searched for every frame; a new one is looked up only if it went.
    if (!player_)
        if (const auto* checkpoints = world().FindObjectOfType<CheckpointController>())
            player_ = checkpoints->playerObject();
    const engine::GameObject* player = player_.get();
    if (!player || track_.samples.size() >= GhostTrack::kMaxSamples) return;
    // The component lookup is repeated only for another hero object, a changed component set or a
    // sprite about to be destroyed; otherwise the cached one serves.
    if (spriteOf_ != player || spriteVersion_ != player->componentsVersion() || (sprite_ && sprite_->DestroyPending())) {
        spriteOf_ = player;
        spriteVersion_ = player->componentsVersion();
        sprite_ = player->GetComponent<engine::SpriteRenderer>();
    }
    const engine::SpriteRenderer* sprite = sprite_.get();
    if (sprite && track_.sheet.empty()) track_.sheet = sprite->sprite.name;
    const engine::Vec3 at = player->transform.position();
    track_.samples.push_back({clock, at.x, at.y, sprite && sprite->flipX, sprite ? sprite->frame : 0});
}

void GhostRecorder::Finish() {
    done_ = true;
    const float finish = GameManager::current->totalGameTime;
    // A tie keeps the old run: with 42.5 stored, a finish at 42.5 is dropped and 42.4 goes on.
    if (storedBest_ && *storedBest_ <= finish) {
        DropInput();
        return;
    }
    track_.finishTime = finish;
    if (track_.samples.empty() || track_.sheet.empty() || !track_.Save(GhostTrack::FileFor(folder_, level_))) {
        DropInput();
        return;
    }
    storedBest_ = finish;
    if (input_) {
        // The recorder is closed and released before the rename, as some platforms refuse to
        // rename an open file. The null input_ also keeps OnDestroy from dropping the kept replay.
        input_->Close(frame_);
        input_.reset();
        std::error_code ec;
        std::filesystem::rename(inputPart_, GhostTrack::ReplayFileFor(folder_, level_), ec);
        if (ec) engine::Log::Warning("ghost: cannot keep the best run's input: " + ec.message());
    }
    engine::Log::Info("ghost: a new best run of " + level_ + " in " + std::to_string(finish) + " s");
}

void GhostRecorder::DropInput() {
    if (!input_) return;
    input_.reset();
    std::error_code ec;
    std::filesystem::remove(inputPart_, ec);
}

// Leaving the level before a win deletes the unfinished input file.
void GhostRecorder::OnDestroy() { DropInput(); }

}  // namespace game
