#pragma once
// The level's referee: the registry of orbs and keys, what the player has collected, the door that opens after
// the last orb, the level clock from the player's first input, and the two ends of a run (won: rank, gems, best
// rank and unlocking; dead: the lose menu). Other objects reach the level's one manager through class-wide
// operations that do nothing while there is none.
#include <string>
#include <vector>

#include "engine/core/Reflection.h"

namespace game {

class Orb;
class Key;
class Door;

class GameManager : public engine::Behaviour {
public:
    static inline engine::Ref<GameManager> current;

    float Stime = 0;  // target time in seconds for rank S
    float Atime = 0;  // ... for rank A
    float Btime = 0;  // ... for rank B
    bool showRateUs = false;
    std::vector<engine::Ref<Orb>> orbs;  // registered and not yet collected; no duplicates
    std::vector<engine::Ref<Key>> keys;  // registered; no duplicates
    engine::Ref<Door> lockedDoor;        // opens when the last orb is collected
    int orbsCountTotal = 0;              // orb registrations in this level
    float totalGameTime = 0;             // the level clock
    int grabbedOrbsCount = 0;
    int grabbedKeysCount = 0;            // keys taken minus keys used
    bool isGameOver = false;             // won or dead: the clock stands still
    bool startFreeze = true;
    bool spiritFound = false;
    int current_level = 0;               // level number: scene index - 1

    static void Describe(engine::TypeBuilder<GameManager>& t);

    void Awake() override;
    void Start() override;
    void Update() override;

    static bool IsGameOver();
    static void RegisterOrb(Orb* orb);
    static void PlayerGrabbedOrb(Orb* orb);
    static int getOrbsCount();
    static void RegisterKey(Key* key);
    static void PlayerGrabbedKey(Key* key);
    static void PlayerUsedKey();
    static int getKeysCount();
    static void RegisterDoor(Door* door);
    static void PlayerFoundSpirit();
    // The spirit was met in this run, but it had been found (and paid for) in an earlier one.
    static void PlayerMetFoundSpirit();
    static void PlayerWon();
    static void PlayerDied();
    static void PlayerRevived();
    static void Restart();

    // Bound to buttons of the level's menus.
    void RestartScene();
    void LoadNextScene();
    void LoadScene(std::string scene);  // always the level select, whatever the argument

    // The rank letter for a finish time against the target times ("S", "A", "B" or "C"), its store code and its
    // gem payout. Whole seconds count: the fraction of a second is dropped before comparing.
    static std::string RankFor(float finishTime, float sTime, float aTime, float bTime);
    static float RankCode(const std::string& rank);
    static int RankGems(const std::string& rank);

    // How this run ended, for the end-of-run summary: the level was won (and with which rank).
    bool won() const { return won_; }
    const std::string& wonRank() const { return wonRank_; }

private:
    static GameManager* Live();
    bool won_ = false;
    std::string wonRank_;
};

}  // namespace game
