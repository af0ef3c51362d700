#pragma once
// Where the game's data lives. Looked up once, in this order:
//   1. the folder named by the environment variable PLATFORMER_ASSETS (for development);
//   2. "assets" beside the executable (a build folder links it to the source tree's assets);
//   3. "../share/platformer" from the executable's folder (an installed game: <prefix>/bin and <prefix>/share).
// A folder counts only if it holds the build list, scenes.json. Nothing is compiled in from the source tree.
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Assets {
public:
    static constexpr const char* kEnvironmentVariable = "PLATFORMER_ASSETS";

    // The folders tried, in order, for an executable in `executableFolder` (ending in '/', as SDL gives it)
    // and the value of the environment variable (empty when unset).
    static std::vector<std::string> Candidates(const std::string& executableFolder, const std::string& override);
    // The first candidate that holds scenes.json, or nothing.
    static std::optional<std::string> Find(const std::vector<std::string>& candidates);

    // The data folder of this run; where none is found it is the first candidate, and loading the build list
    // reports the places tried (see NotFoundMessage).
    static const std::string& Root();
    static void SetRoot(std::string root);
    // Why no data folder was found, naming every place tried; empty when one was.
    static const std::string& NotFoundMessage();
    // A path below the assets folder ("scenes.json" -> "<root>/scenes.json").
    static std::string Path(const std::string& relative);
    // True for a relative path that stays inside its folder (no "..", not absolute, no empty parts).
    static bool IsSafeRelative(const std::string& relative);
};

}  // namespace engine
