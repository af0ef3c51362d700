#pragma once
// The path of a winning run, as the ghost of the best run shows it: where the hero was and how it was drawn at
// moments of the level clock. Text, one item a line:
//   platformer-ghost 1
//   level <scene name>
//   time <the run's finish time in seconds>
//   sheet <the hero's sprite sheet>
//   <level clock> <x> <y> <facing left 0 or 1> <sprite frame>
// Samples come in clock order. The input of the same run is kept beside it as a replay (<scene>.replay).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct GhostSample {
    float time = 0;
    float x = 0;
    float y = 0;
    bool flipX = false;
    int frame = 0;
};

struct GhostTrack {
    static constexpr int kFormatVersion = 1;
    // A run of half an hour at 60 frames a second; a longer file is refused rather than read without end.
    static constexpr std::size_t kMaxSamples = 108000;

    std::string level;
    float finishTime = 0;
    std::string sheet;
    std::vector<GhostSample> samples;

    // A build-list name that can name files: letters, digits, '-' and '_' (a level given as a path has none).
    static bool IsLevelName(const std::string& name);
    // Where a level's ghost and its input live inside the data folder.
    static std::filesystem::path FileFor(const std::filesystem::path& dataFolder, const std::string& level);
    static std::filesystem::path ReplayFileFor(const std::filesystem::path& dataFolder, const std::string& level);

    // Throws engine::LoadError naming the file and the line.
    static GhostTrack Parse(const std::string& text, const std::string& fileForMessages);
    // The stored ghost, or nothing when there is none; a damaged file is reported (warning) and read as none.
    static std::optional<GhostTrack> Load(const std::filesystem::path& file);
    // Writes through a temporary file and a rename, so a crash mid-write never leaves half a ghost.
    bool Save(const std::filesystem::path& file) const;

    // The sample to show at a level clock time, blended between its neighbours; nothing before the first.
    std::optional<GhostSample> At(float time) const;
};

}  // namespace game
