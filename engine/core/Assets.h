#pragma once
// Where the game's data lives: the assets folder beside the executable, or the one of the source tree.
#include <string>

namespace engine {

class Assets {
public:
    static const std::string& Root();
    static void SetRoot(std::string root);
    // A path below the assets folder ("scenes.json" -> "<root>/scenes.json").
    static std::string Path(const std::string& relative);
    // True for a relative path that stays inside its folder (no "..", not absolute, no empty parts).
    static bool IsSafeRelative(const std::string& relative);
};

}  // namespace engine
