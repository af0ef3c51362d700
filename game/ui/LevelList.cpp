/*
 * Builds the level select in code when it starts: it reads the numbered levels from the scene list
 * and creates a button object for each, laid out in a grid centred on this object. The saved
 * progress decides whether a button is open, and open ones also get a rank line. State is read
 * once in Start, so later changes to the save do not reach buttons already made.
 */
#include "game/ui/LevelList.h"

#include <cmath>

#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/flow/LevelOrder.h"
#include "game/flow/SaveKeys.h"

namespace game {

std::string LevelList::RankLetter(int levelNumber) {
    // Dropping the fraction lets the code compare equal to the whole rank constants; a level with
    // no stored rank reads as 0.
    const float code = std::floor(engine::Services::Store().GetFloat(keys::BestRank(levelNumber), 0));
    if (code == keys::kRankS) return "S";
    if (code == keys::kRankA) return "A";
    if (code == keys::kRankB) return "B";
    if (code == keys::kRankC) return "C";
    return "-";
}

bool LevelList::IsOpen(int sceneIndex) {
    // With nothing stored the furthest index is 2, so indices up to and including 2 count as open.
    return sceneIndex <= engine::Services::Store().GetInt(keys::kLevelReached, 2);
}

namespace {
// Creates an object under the parent with a rectangle of the given size, its position measured
// from the rectangle's anchor.
engine::GameObject* Child(engine::World& world, engine::GameObject* parent, const std::string& name, engine::Vec2 size,
                          engine::Vec2 position) {
    engine::GameObject* o = world.CreateObject(name, parent);
    auto* rect = o->AddComponent<engine::RectTransform>();
    rect->sizeDelta = size;
    rect->anchoredPosition = position;
    return o;
}
}  // namespace

void LevelList::Start() {
    engine::World& w = world();
    const std::vector<levels::NumberedLevel> list = levels::All(w.scenes());
    const int count = static_cast<int>(list.size());
    // At least one column, since cols is a divisor below.
    const int cols = std::max(1, columns);
    for (int i = 0; i < count; ++i) {
        const int level = list[static_cast<size_t>(i)].number;
        const int sceneIndex = list[static_cast<size_t>(i)].sceneIndex;
        // Rounds up so that a part-filled row counts: 12 levels in 5 columns give (12 + 4) / 5 = 3
        // rows.
        const int rows = (count + cols - 1) / cols;
        // Centres the columns on 0: with 5 columns and a step of 260 + 40 = 300, column 0 sits at
        // -600 and column 4 at 600.
        const float x = (static_cast<float>(i % cols) - (static_cast<float>(cols) - 1) / 2) * (buttonSize.x + spacing.x);
        // Row 0 gets the highest y: with 3 rows and a step of 200 + 40 = 240, the rows sit at 240,
        // 0 and -240.
        const float y = ((static_cast<float>(rows) - 1) / 2 - static_cast<float>(i / cols)) * (buttonSize.y + spacing.y);
        // The test uses the progress value that opens this level, not the scene index the button
        // loads.
        const bool open = IsOpen(levels::ProgressOpening(level));

        engine::GameObject* button = Child(w, gameObject(), "Level " + std::to_string(level), buttonSize, {x, y});
        button->AddComponent<engine::UIImage>()->SetSpriteFile(open ? "sprites/ui/level_button_unlocked.svg"
                                                                    : "sprites/ui/level_button_locked.svg");
        auto* click = button->AddComponent<engine::UIButton>();
        click->interactable = open;
        // Locked buttons get the listener as well; interactable, set above, is what marks them
        // closed. The scene index is copied because the loop variable ends with each pass.
        click->onClick.AddListener([&w, sceneIndex] { w.scenes().LoadScene(sceneIndex); });

        auto* number = Child(w, button, "Number", {buttonSize.x, buttonSize.y * 0.55f}, {0, buttonSize.y * 0.12f})
                           ->AddComponent<engine::UIText>();
        number->SetText(open ? std::to_string(level) : "");
        number->fontSize = 72;
        number->bold = true;
        if (open) {
            auto* rank = Child(w, button, "Rank", {buttonSize.x, 50}, {0, -buttonSize.y * 0.3f})->AddComponent<engine::UIText>();
            const bool spirit = engine::Services::Store().GetInt(keys::SpiritFound(level), 0) == 1;
            rank->SetText(RankLetter(level) + (spirit ? "  *" : ""));
            rank->fontSize = 40;
        }
    }
}

}  // namespace game
