/*
 * Recognises numbered levels by parsing scene names and chooses the scene that Next leads to.
 * LoadNext takes the running scene's number, looks up the next higher one in the sorted list that
 * All builds, and loads it by scene index unless its chapter is still locked. The list is rebuilt
 * from the build list on each call, so no order is cached here.
 */
#include "game/flow/LevelOrder.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Scenes.h"
#include "engine/services/Services.h"
#include "game/flow/SaveKeys.h"

namespace game::levels {

namespace {
constexpr std::string_view kPrefix = "level";
}

std::optional<int> NumberOf(std::string_view sceneName) {
    if (sceneName.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
    const std::string_view digits = sceneName.substr(kPrefix.size());
    if (digits.empty() || digits.front() == '0') return std::nullopt;  // "level", "level0", "level07"
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // from_chars stops at the first character it can't use, so "level12b" yields 12 and is
    // rejected only because the end was not reached. A number too large for int sets error.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;  // "levelselect"
    return number;
}

std::vector<NumberedLevel> All(const engine::SceneManager& scenes) {
    std::vector<NumberedLevel> levels;
    const auto& list = scenes.buildList();
    for (size_t index = 0; index < list.size(); ++index)
        if (const auto number = NumberOf(list[index].name))
            levels.push_back({*number, static_cast<int>(index), list[index].name});
    // A number listed twice keeps its first scene.
    std::stable_sort(levels.begin(), levels.end(), [](const auto& a, const auto& b) { return a.number < b.number; });
    // unique drops only neighbouring duplicates, so the sort must come first, and it must be
    // stable to keep build-list order among equal numbers.
    levels.erase(std::unique(levels.begin(), levels.end(), [](const auto& a, const auto& b) { return a.number == b.number; }),
                 levels.end());
    return levels;
}

std::optional<NumberedLevel> After(const engine::SceneManager& scenes, int number) {
    // Gaps are skipped: with levels 1, 2 and 5, the one after 2 is 5.
    for (const NumberedLevel& level : All(scenes))
        if (level.number > number) return level;
    return std::nullopt;
}

std::optional<int> ActiveNumber(const engine::SceneManager& scenes) { return NumberOf(scenes.activeSceneName()); }

bool WaitsForItsChapter(int number) {
    return number > kLevelsPerChapter && engine::Services::Store().GetInt(keys::kChapter2, 0) != 1;
}

void LoadNext(engine::SceneManager& scenes) {
    const std::optional<int> number = ActiveNumber(scenes);
    const std::optional<NumberedLevel> next = number ? After(scenes, *number) : std::nullopt;
    if (next && !WaitsForItsChapter(next->number)) scenes.LoadScene(next->sceneIndex);
    else scenes.LoadScene(kLevelSelect);
}

}  // namespace game::levels
