/*
 * Tracks one run of a level from registration to its win or death, and turns a win into a rank,
 * gems and saved progress. Awake makes the first manager current, after which orbs, keys and the
 * door register through the static operations. Update advances the clock that later decides the
 * rank. Collecting empties the orb list, which opens the door and lets PlayerWon proceed.
 * PlayerWon and PlayerDied both set isGameOver, so whichever comes first blocks the other until
 * PlayerRevived clears the flag.
 */
#include "game/flow/GameManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"
#include "game/flow/GemManager.h"
#include "game/flow/LevelOrder.h"
#include "game/flow/SaveKeys.h"
#include "game/level/Door.h"
#include "game/level/Key.h"
#include "game/level/Orb.h"
#include "game/player/Player.h"
#include "game/player/PlayerInput.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {
constexpr int kSpiritGems = 10;
// Compared with the balance after the rank's gems are paid: 495 gems plus 7 for an S gives 502, so
// that win is not reported.
constexpr int kAnalyticsGemCeiling = 500;  // wallets this full report no finished level

template <class T>
bool Holds(const std::vector<engine::Ref<T>>& list, const T* item) {
    return std::any_of(list.begin(), list.end(), [item](const engine::Ref<T>& r) { return r.get() == item; });
}
}  // namespace

void GameManager::Describe(engine::TypeBuilder<GameManager>& t) {
    t.Field("Stime", &GameManager::Stime)
        .Field("Atime", &GameManager::Atime)
        .Field("Btime", &GameManager::Btime)
        .Field("showRateUs", &GameManager::showRateUs)
        .Op("RestartScene", &GameManager::RestartScene)
        .Op("LoadNextScene", &GameManager::LoadNextScene)
        .Op("LoadScene", &GameManager::LoadScene);
}

// Null while no manager is current, so the operations below test the result before using it.
GameManager* GameManager::Live() { return current.get(); }

void GameManager::Awake() {
    // Asked for even by a duplicate that is about to go.
    world().time().targetFrameRate = 60;
    // A second manager removes its own object and returns before the clearing below, leaving the
    // first one's registrations intact.
    if (current && current.get() != this) {
        Destroy(gameObject());
        return;
    }
    current = this;
    // The lists start empty here, so orbs and keys have to register after this Awake to be
    // counted.
    orbs.clear();
    keys.clear();
}

void GameManager::Start() {
    UIManager::UpdateKeyUI(current ? current->grabbedKeysCount : grabbedKeysCount);
    // The limits must rise strictly from S to B because RankFor tests them in that order: with S
    // at 60 and A at 40, a 50-second run already returns S and A can never be reached. A bad order
    // is logged and play goes on.
    if (!(Stime < Atime && Stime < Btime && Atime < Btime)) engine::Log::Info("Time ranks broken, fix it!");
    // A scene without a level number is reported to analytics as level 0.
    current_level = levels::ActiveNumber(world().scenes()).value_or(0);
}

void GameManager::Update() {
    const bool started = PlayerInput::AnyKeyDown;
    startFreeze = !started;
    // Time is added only in frames where the input flag is set and the run is not over, so the
    // finish time stays fixed once the level is won.
    if (started && !isGameOver) {
        totalGameTime += world().time().deltaTime;
        UIManager::UpdateTimeUI(totalGameTime);
    }
}

bool GameManager::IsGameOver() { return Live() && Live()->isGameOver; }

void GameManager::RegisterOrb(Orb* orb) {
    GameManager* m = Live();
    if (!m) return;
    if (!Holds(m->orbs, orb)) m->orbs.emplace_back(orb);
    ++m->orbsCountTotal;
    UIManager::UpdateOrbUI(m->grabbedOrbsCount, static_cast<int>(m->orbs.size()));
}

void GameManager::PlayerGrabbedOrb(Orb* orb) {
    GameManager* m = Live();
    if (!m) return;
    ++m->grabbedOrbsCount;  // counted even when the orb never registered
    auto it = std::find_if(m->orbs.begin(), m->orbs.end(), [orb](const engine::Ref<Orb>& r) { return r.get() == orb; });
    if (it == m->orbs.end()) return;
    m->orbs.erase(it);
    UIManager::UpdateOrbUI(m->grabbedOrbsCount, m->orbsCountTotal);
    // With three registered orbs the list shrinks to 2, 1 and 0, and the third pickup opens the
    // door. An orb missing from the list returned above and cannot trigger this.
    if (m->orbs.empty()) {
        if (m->lockedDoor) m->lockedDoor->Open();
        else engine::Log::Warning("The last orb is collected but the level has no door named \"Exit Door\"");
        UIManager::ShowAlert();
    }
}

int GameManager::getOrbsCount() { return Live() ? Live()->grabbedOrbsCount : 0; }

void GameManager::RegisterKey(Key* key) {
    GameManager* m = Live();
    if (m && !Holds(m->keys, key)) m->keys.emplace_back(key);
}

void GameManager::PlayerGrabbedKey(Key* /*key*/) {
    GameManager* m = Live();
    if (!m) return;
    ++m->grabbedKeysCount;
    UIManager::UpdateKeyUI(m->grabbedKeysCount);
}

void GameManager::PlayerUsedKey() {
    GameManager* m = Live();
    if (!m) return;
    --m->grabbedKeysCount;
    UIManager::UpdateKeyUI(m->grabbedKeysCount);
}

int GameManager::getKeysCount() { return Live() ? Live()->grabbedKeysCount : 0; }

void GameManager::RegisterDoor(Door* door) {
    // One door is remembered: a later registration replaces the earlier one.
    if (GameManager* m = Live()) m->lockedDoor = door;
}

void GameManager::PlayerFoundSpirit() {
    GameManager* m = Live();
    if (!m) return;
    m->spiritFound = true;
    GemManager::Add(kSpiritGems);
}

void GameManager::PlayerMetFoundSpirit() {
    if (GameManager* m = Live()) m->spiritFound = true;
}

std::string GameManager::RankFor(float finishTime, float sTime, float aTime, float bTime) {
    // Dropping the fraction favours the player: with an S limit of 30, a finish at 30.9 counts as
    // 30 and earns S, while 31.0 falls to the next limit.
    const float t = std::floor(finishTime);
    if (t <= sTime) return "S";
    if (t <= aTime) return "A";
    if (t <= bTime) return "B";
    return "C";
}

float GameManager::RankCode(const std::string& rank) {
    if (rank == "S") return keys::kRankS;
    if (rank == "A") return keys::kRankA;
    if (rank == "B") return keys::kRankB;
    return keys::kRankC;
}

int GameManager::RankGems(const std::string& rank) {
    if (rank == "S") return 7;
    if (rank == "A") return 5;
    if (rank == "B") return 2;
    if (rank == "C") return 1;
    // Zero marks a string that is no rank; PlayerWon logs an error for it instead of paying.
    return 0;
}

void GameManager::PlayerWon() {
    GameManager* m = Live();
    // A level that registered no orbs has an empty list from the start, so its exit works at once.
    if (!m || !m->orbs.empty()) return;  // the exit works once every registered orb is collected
    // A run that is over stays over: a dead player drifting into the exit does not win, and a second touch of
    // the exit does not pay again.
    if (m->isGameOver) return;
    m->isGameOver = true;

    engine::KeyValueStore& store = engine::Services::Store();
    const engine::SceneManager& scenes = m->world().scenes();
    // Only a numbered level keeps progress: practice and test runs leave the saved levels alone.
    const std::optional<int> number = levels::ActiveNumber(scenes);
    if (number) {
        // After the last numbered level there is no next one, so the number past it is used:
        // winning level 7 as the last passes 8 to ProgressOpening.
        const std::optional<levels::NumberedLevel> next = levels::After(scenes, *number);
        const int reached = levels::ProgressOpening(next ? next->number : *number + 1);
        // Progress is only ever raised, so replaying an early level does not lock later ones
        // again.
        if (reached > store.GetInt(keys::kLevelReached, 0)) store.SetInt(keys::kLevelReached, reached);
    }

    const std::string rank = RankFor(m->totalGameTime, m->Stime, m->Atime, m->Btime);
    const int gems = RankGems(rank);
    if (gems > 0) GemManager::Add(gems);
    else engine::Log::Error("No rank WTF");

    if (number) {
        const std::string bestKey = keys::BestRank(*number);
        const float old = std::floor(store.GetFloat(bestKey, keys::kNoRankYet));
        const float code = RankCode(rank);
        // The smaller code is kept, so a better rank must have a smaller code and the no-rank
        // default must be above them all for a first result to be stored.
        store.SetFloat(bestKey, old < code ? old : code);
    }

    // Tells a win from a death, since both set isGameOver; GhostRecorder checks both before it
    // saves a run.
    m->won_ = true;
    m->wonRank_ = rank;
    UIManager::ShowLevelCompleteInfo(m->totalGameTime, m->spiritFound, rank);
    UIManager::ShowTargetTime(m->totalGameTime, rank, m->Stime, m->Atime, m->Btime);
    if (GemManager::GetCount() < kAnalyticsGemCeiling)
        AnalyticsManager::ReportLevelComplete(m->current_level, GemManager::GetCount());
}

void GameManager::PlayerDied() {
    GameManager* m = Live();
    // A run that is over is reported once: a dead body falling on spikes does not die again.
    if (!m || m->isGameOver) return;
    m->isGameOver = true;
    AnalyticsManager::ReportPlayerDead(m->current_level);
    UIManager::ShowLoseMenu();
}

void GameManager::PlayerRevived() {
    GameManager* m = Live();
    if (!m) return;
    // Health comes from the stored maximum, so a revive gives back full hearts. The clock is not
    // reset: it continues from the time of death.
    Player::currentHealth = keys::PlayableHearts(engine::Services::Store().GetInt(keys::kMaxHealth, keys::kFewestHearts));
    m->isGameOver = false;
    UIManager::HideLoseMenu();
}

void GameManager::Restart() {
    if (GameManager* m = Live()) m->RestartScene();
}

void GameManager::RestartScene() {
    // A button may call this on an object that is not the current manager; the counters cleared
    // are those of the current one, or of this object when there is none.
    GameManager* m = Live() ? Live() : this;
    m->grabbedOrbsCount = 0;
    m->grabbedKeysCount = 0;
    m->totalGameTime = 0;
    m->orbsCountTotal = 0;
    UIManager::UpdateKeyUI(0);
    UIManager::UpdateOrbUI(0, 0);
    m->orbs.clear();
    world().scenes().LoadScene(world().scenes().activeSceneIndex());
}

void GameManager::LoadNextScene() { levels::LoadNext(world().scenes()); }

void GameManager::LoadScene(std::string /*scene*/) { world().scenes().LoadScene(levels::kLevelSelect); }

}  // namespace game
