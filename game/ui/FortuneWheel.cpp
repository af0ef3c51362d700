#include "game/ui/FortuneWheel.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/flow/GemManager.h"
#include "game/services/AnalyticsManager.h"

namespace game {

void FortuneWheel::Start() {
    animator_ = GetComponent<engine::Animator>();
    // Consecutive ranges of the rolls 0..99, one per sector, as wide as its rate.
    for (size_t i = 0; i < prize.size(); ++i) {
        prize[i].minSpawnProb = i == 0 ? 0 : prize[i - 1].maxSpawnProb + 1;
        prize[i].maxSpawnProb = prize[i].minSpawnProb + prize[i].spawnRate - 1;
    }
}

void FortuneWheel::Roll() {
    isRolling = true;
    const int roll = engine::Random::Range(0, 100);
    for (const Item& sector : prize) {
        if (sector.minSpawnProb <= static_cast<float>(roll) && static_cast<float>(roll) <= sector.maxSpawnProb) {
            if (animator_) animator_->SetTrigger(std::to_string(sector.gems));
            wonPrize_ = sector;
            return;
        }
    }
}

void FortuneWheel::GiveAward() {
    if (!wonPrize_) return;
    isRolling = false;
    const int gems = wonPrize_->gems;
    GemManager::Add(gems);
    if (ps) ps->Burst(gems == 1000 ? 200 : gems);
    AnalyticsManager::ReportGiveAward(gems);
    engine::Log::Info("You won: " + std::to_string(gems));
}

}  // namespace game
