#pragma once
// What the executable needs from the game: its behaviours, its per-world systems and its end-of-run summary.
#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace game {

// Registers every behaviour of the game by name (once per process).
void RegisterBehaviours();
// Adds the game's systems to a new world; a headless world has no window and no sound.
void InstallSystems(engine::World& world, bool headless);
// The game's part of the end-of-run summary: player, orbs, keys, level clock, result, rank, gems.
void FillSummary(engine::World& world, nlohmann::json& summary);

}  // namespace game
