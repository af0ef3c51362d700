#pragma once
// Which scenes of the build list are the numbered levels, and their play order. A scene is a numbered level
// when its name is "level" followed by a whole number from 1 ("level1", "level20"); that number is the level's
// number, wherever the scene stands in the list. Every other scene (the menus, "practice", "test", "gallery")
// is no numbered level: the level select, "Next" and the saved progress know only the numbered ones.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SceneManager;
}

namespace game::levels {

struct NumberedLevel {
    int number = 0;
    int sceneIndex = -1;
    std::string name;
};

// The level's number for a numbered level's scene name, else nothing.
std::optional<int> NumberOf(std::string_view sceneName);
// The numbered levels of the build list, by number.
std::vector<NumberedLevel> All(const engine::SceneManager& scenes);
// The level that follows the numbered level `number` in play order, if any.
std::optional<NumberedLevel> After(const engine::SceneManager& scenes, int number);
// The number of the scene that runs now, when it is a numbered level.
std::optional<int> ActiveNumber(const engine::SceneManager& scenes);
// Whether the numbered level waits behind its chapter's cover: the second chapter's levels (11 on) until the
// chapter is bought ("chapter2" in the store).
bool WaitsForItsChapter(int number);
// "Next": loads the numbered level after the one that runs now; after the last one, from a scene that is no
// numbered level, and before a level that waits for its chapter (the select then shows the chapter's offer),
// the level select.
void LoadNext(engine::SceneManager& scenes);
inline constexpr int kLevelsPerChapter = 10;
inline constexpr const char* kLevelSelect = "levelselect";
// The saved progress ("leverReached") that opens the numbered level `number`: the scene index it has when the
// levels stand in the build list in order after the two menus.
inline int ProgressOpening(int number) { return number + 1; }

}  // namespace game::levels
