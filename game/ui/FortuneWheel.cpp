/*
 * Draws a prize by weighted chance and splits winning it from showing it. Start turns the sectors'
 * rates into ranges of whole numbers, Roll finds the range holding a random number, pays the gems
 * and triggers the spin, and GiveAward later plays the effects for the remembered sector without
 * paying again.
 */
#include "game/ui/FortuneWheel.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/audio/AudioManager.h"
#include "game/flow/GemManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/GemText.h"

namespace game {

void FortuneWheel::Describe(engine::TypeBuilder<FortuneWheel>& t) {
    t.Field("prize", &FortuneWheel::prize)
        .Field("ps", &FortuneWheel::ps)
        .Field("gemText", &FortuneWheel::gemText)
        .Op("Roll", &FortuneWheel::Roll)
        .Op("GiveAward", &FortuneWheel::GiveAward);
}

bool FortuneWheel::ComputeRanges(std::vector<Item>& sectors) {
    float total = 0;
    for (const Item& s : sectors) total += std::max(s.spawnRate, 0.0f);
    if (total <= 0) return false;
    // Whole-number rates adding up to 100 give exactly their own widths (50, 30, 15, 5: 0-49, 50-79, 80-94,
    // 95-99); other tables are scaled to 100 first, and the last sector with a chance ends at 99.
    float before = 0;
    int lastWithChance = -1;
    for (size_t i = 0; i < sectors.size(); ++i) {
        const float share = std::max(sectors[i].spawnRate, 0.0f) * 100 / total;
        // Rounding the running sum, not each share, leaves no gaps: three rates of 1 have shares
        // of 33.33 and get 0-32, 33-66 and 67-99. A rate of 0 ends one below its start, so no roll
        // matches it.
        sectors[i].minSpawnProb = std::round(before);
        sectors[i].maxSpawnProb = std::round(before + share) - 1;
        before += share;
        if (share > 0) lastWithChance = static_cast<int>(i);
    }
    sectors[static_cast<size_t>(lastWithChance)].maxSpawnProb = 99;
    return true;
}

void FortuneWheel::Start() {
    animator_ = GetComponent<engine::Animator>();
    if (!ComputeRanges(prize))
        engine::Log::Error("FortuneWheel on '" + gameObject()->name + "': no sector has any chance; the wheel cannot spin");
}

void FortuneWheel::Roll() {
    const int roll = engine::Random::Range(0, 100);
    for (const Item& sector : prize) {
        if (sector.minSpawnProb <= static_cast<float>(roll) && static_cast<float>(roll) <= sector.maxSpawnProb) {
            isRolling = true;
            wonPrize_ = sector;
            awardShown_ = false;
            // Earned now: paid now, whatever happens to the spin.
            GemManager::Add(sector.gems);
            AnalyticsManager::ReportGiveAward(sector.gems);
            engine::Log::Info("You won: " + std::to_string(sector.gems));
            // The trigger is named after the gem count, "50" for a prize of 50, so each prize
            // needs a trigger of that name in the animator.
            if (animator_) animator_->SetTrigger(std::to_string(sector.gems));
            return;
        }
    }
}

void FortuneWheel::GiveAward() {
    if (!wonPrize_) return;
    isRolling = false;
    // A repeated call for the same roll does not replay the burst and sound.
    if (awardShown_) return;
    awardShown_ = true;
    const int gems = wonPrize_->gems;
    // The burst has one particle a gem, except that 1000 gems show 200.
    if (ps) ps->Burst(gems == 1000 ? 200 : gems);
    if (gemText) gemText->UpdateText();
    AudioManager::PlayOrbPickupSound();
}

}  // namespace game
