/*
 * Prepares the level buttons and leads from a press to the level's scene. Awake makes buttons from
 * the template when the scene supplies none, so the list is complete before Start walks it. Start
 * gives each button a number, locks it or ties its press to Select, and picks the button the
 * canvas selects first. Select then leaves the scene, through the fader if there is one.
 */
#include "game/ui/LeverSelector.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "game/audio/AudioManager.h"
#include "game/flow/LevelOrder.h"
#include "game/flow/SaveKeys.h"
#include "game/flow/SceneFader.h"
#include "game/ui/LevelButton.h"

namespace game {

void LeverSelector::Describe(engine::TypeBuilder<LeverSelector>& t) {
    t.Field("fader", &LeverSelector::fader)
        .Field("levelButtons", &LeverSelector::levelButtons)
        .Field("buttonTemplate", &LeverSelector::buttonTemplate)
        .Field("pages", &LeverSelector::pages)
        .Field("levelsPerPage", &LeverSelector::levelsPerPage)
        .Field("columns", &LeverSelector::columns)
        .Field("cellSize", &LeverSelector::cellSize)
        .Op("Select", &LeverSelector::Select);
}

void LeverSelector::Awake() {
    // Buttons already listed win: a single entry in levelButtons is enough to stop any being made.
    if (levelButtons.empty() && !buttonTemplate.empty() && !pages.empty()) MakeButtons();
}

void LeverSelector::MakeButtons() {
    engine::World& w = world();
    const int perPage = std::max(1, levelsPerPage);
    const int cols = std::max(1, columns);
    // Rounds up, so 10 levels in 5 columns give 2 rows and 11 would give 3.
    const int rows = (perPage + cols - 1) / cols;
    for (size_t page = 0; page < pages.size(); ++page) {
        if (!pages[page]) continue;
        for (int slot = 0; slot < perPage; ++slot) {
            // Numbers run on from page to page: with 10 a page, page 1 and slot 2 give 1 * 10 + 2
            // + 1 = 13. A page left unset still uses up its numbers, so the next page's do not
            // shift.
            const int level = static_cast<int>(page) * perPage + slot + 1;
            engine::GameObject* o = w.Instantiate(buttonTemplate, {});
            if (!o) continue;
            o->name = "Level " + std::to_string(level);
            o->transform.SetParent(&pages[page]->transform, false);
            if (auto* rect = o->GetComponent<engine::RectTransform>()) {
                const float col = static_cast<float>(slot % cols), row = static_cast<float>(slot / cols);
                // Centres the grid on the page: with 5 columns 170 wide, column 0 is at -340 and
                // column 4 at 340; with 2 rows 200 high, row 0 is at 100 and row 1 at -100.
                rect->anchoredPosition = {(col - (static_cast<float>(cols) - 1) / 2) * cellSize.x,
                                          ((static_cast<float>(rows) - 1) / 2 - row) * cellSize.y};
            }
            auto* button = o->GetComponent<LevelButton>();
            // All slots share one template, so a missing LevelButton ends the whole job instead of
            // logging the same error for each slot.
            if (!button) {
                engine::Log::Error("LeverSelector: the template '" + buttonTemplate.name + "' has no LevelButton");
                w.Destroy(o);
                return;
            }
            button->levelNumber = level;
            levelButtons.push_back(button);
        }
    }
}

void LeverSelector::Start() {
    // The first level is always open, even when the stored value is damaged.
    const int reached = std::max(2, engine::Services::Store().GetInt(keys::kLevelReached, 2));
    const std::vector<levels::NumberedLevel> numbered = levels::All(world().scenes());
    // Finds the build-list entry by level number; the pointer it returns leads into numbered and
    // is good only while Start runs.
    auto sceneOf = [&numbered](int number) -> const levels::NumberedLevel* {
        for (const auto& level : numbered)
            if (level.number == number) return &level;
        return nullptr;
    };
    engine::UIButton* furthestOpen = nullptr;
    for (size_t i = 0; i < levelButtons.size(); ++i) {
        LevelButton* button = levelButtons[i].get();
        if (!button) continue;
        // A button made for a level shows that level; one placed in the scene without a number shows its slot's.
        if (button->levelNumber <= 0) button->levelNumber = static_cast<int>(i) + 1;
        const levels::NumberedLevel* level = sceneOf(button->levelNumber);
        // Two separate reasons to lock: the progress needed is beyond what was reached, or no
        // scene carries this number.
        if (levels::ProgressOpening(button->levelNumber) > reached || !level) {
            button->SetUninteractable();
            continue;
        }
        // The name is copied because the listener outlives numbered, which ends with Start.
        const std::string scene = level->name;
        if (button->button) {
            button->button->onClick.AddListener([this, scene] { Select(scene); });
            // Each open button replaces the one before, so the last open one in list order is
            // kept; this matches the furthest level when the list runs in level order.
            furthestOpen = button->button.get();
        }
    }
    // The keyboard and the pad start on the furthest level open.
    if (auto* canvas = GetComponent<engine::Canvas>(); canvas && furthestOpen)
        canvas->firstSelected = furthestOpen->gameObject();
}

void LeverSelector::Select(std::string levelname) {
    // The first press wins: leaving_ is not cleared here, so a second press during the fade
    // neither clicks nor starts another load.
    if (leaving_) return;
    leaving_ = true;
    AudioManager::PlayUIClick(1);
    if (fader) fader->FadeTo(levelname);
    else world().scenes().LoadScene(levelname);
}

}  // namespace game
