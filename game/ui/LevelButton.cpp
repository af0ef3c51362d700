/*
 * Fills one level button from the saved results: number, rank, and whether the spirit was found.
 * Start shows the results unless SetUninteractable has already marked the button as locked. When
 * the lock comes after Start instead, SetUninteractable hides what ShowResults put up, so both
 * orders end in the same locked look.
 */
#include "game/ui/LevelButton.h"

#include <cctype>
#include <cmath>

#include "engine/services/Services.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/flow/SaveKeys.h"

namespace game {

void LevelButton::Describe(engine::TypeBuilder<LevelButton>& t) {
    t.Field("button", &LevelButton::button)
        .Field("spirit", &LevelButton::spirit)
        .Field("lockImg", &LevelButton::lockImg)
        .Field("stringRank", &LevelButton::stringRank)
        .Field("levelNumber", &LevelButton::levelNumber)
        .Field("face", &LevelButton::face)
        .Field("numberText", &LevelButton::numberText)
        .Field("rankBadge", &LevelButton::rankBadge)
        .Field("atlas", &LevelButton::atlas)
        .Field("lockedFace", &LevelButton::lockedFace)
        .Op("SetUninteractable", &LevelButton::SetUninteractable);
}

std::string LevelButton::RankText(float storedCode) {
    // The fraction of the stored code is dropped before the compare, so 2.75 is treated as 2.
    const float code = std::floor(storedCode);
    if (code == keys::kRankS) return "S";
    if (code == keys::kRankA) return "A";
    if (code == keys::kRankB) return "B";
    if (code == keys::kRankC) return "C";
    return "-";
}

void LevelButton::Start() {
    if (numberText) numberText->SetText(std::to_string(levelNumber));
    if (!locked_) ShowResults();
}

void LevelButton::ShowResults() {
    const engine::KeyValueStore& store = engine::Services::Store();
    // Dim is set first and full colour only on a find, so an unset or zero save value leaves the
    // icon dim.
    if (spirit) spirit->SetColor({1, 1, 1, 0.3f});
    const std::string rank = RankText(store.GetFloat(keys::BestRank(levelNumber), 0));
    const bool found = store.GetInt(keys::SpiritFound(levelNumber), 0) == 1;
    if (found && spirit) spirit->SetColor({1, 1, 1, 1});
    if (stringRank) stringRank->SetText(rank);
    // The badge art stands for the letter once the level has a rank.
    std::optional<engine::UISprite> badge;
    // The lower-cased letter picks the sprite, so "A" looks up "rank_a". A name the atlas lacks
    // leaves badge empty, as "-" does.
    if (rank != "-" && !atlas.empty()) badge = atlas.Find(std::string("rank_") + static_cast<char>(std::tolower(rank[0])));
    if (rankBadge) {
        if (badge) rankBadge->SetSprite(*badge);
        rankBadge->gameObject()->SetActive(badge.has_value());
    }
    // The letter is the fallback for a level without a rank or a rank without a badge sprite.
    if (stringRank) stringRank->gameObject()->SetActive(!badge);
}

void LevelButton::SetUninteractable() {
    // Keeps a later Start from calling ShowResults, which could switch the rank letter or badge
    // back on.
    locked_ = true;
    if (lockImg) lockImg->SetActive(true);
    if (button) button->SetInteractable(false);
    // A locked level shows its lock, not empty results.
    if (face && !atlas.empty())
        if (auto sprite = atlas.Find(lockedFace)) face->SetSprite(*sprite);
    if (spirit) spirit->gameObject()->SetActive(false);
    if (stringRank) stringRank->gameObject()->SetActive(false);
    if (rankBadge) rankBadge->gameObject()->SetActive(false);
}

}  // namespace game
