#pragma once
// The folder where the store, the analytics file and the logs live: the user's data folder that SDL reports for
// the game (SDL_GetPrefPath), or a folder given on the command line (--data-dir). Either is created when missing.
#include <filesystem>
#include <optional>

namespace engine {

class DataFolder {
public:
    static constexpr const char* kOrganisation = "platformer";
    static constexpr const char* kApplication = "platformer";

    // `overrideDir` wins when not empty. Returns the folder as an absolute path, or nullopt (after an error line)
    // when no folder can be had; the caller then runs with an in-memory store and no files.
    static std::optional<std::filesystem::path> Resolve(const std::filesystem::path& overrideDir = {});
};

}  // namespace engine
