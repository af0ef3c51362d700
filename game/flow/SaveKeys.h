#pragma once
// Every key of the saved progress, in one place. Yes/no values are integers where exactly 1 means yes
// ("rateShowed" counts any non-zero value).
#include <string>

namespace game::keys {

// Progress.
inline constexpr const char* kLevelReached = "leverReached";  // scene index of the furthest open level
inline std::string BestRank(int levelNumber) { return std::to_string(levelNumber); }  // float rank code
inline std::string SpiritFound(int levelNumber) { return "SpiritFound" + std::to_string(levelNumber); }
// The spirit of a scene that is no numbered level (practice), kept by the scene's name.
inline std::string SpiritFoundIn(const std::string& sceneName) { return "SpiritFound" + sceneName; }
inline constexpr const char* kCurrentGems = "currentGems";

// Abilities and hearts (the ability names double as shop item keys).
inline constexpr const char* kLightAttack = "lightAttack";
inline constexpr const char* kDoubleJump = "doubleJump";
inline constexpr const char* kHeavyAttack = "heavyAttack";
inline constexpr const char* kBow = "bow";
inline constexpr const char* kMaxHealth = "maxHealth";
inline constexpr const char* kChapter2 = "chapter2";
// Heart containers: 3 at the start and while never stored, at most 5: the game's one maximum, where the health,
// the pickups and the gem shop stop (the HUD has a slot for each).
inline constexpr int kFewestHearts = 3, kMostHearts = 5;
inline int PlayableHearts(int stored) { return stored < kFewestHearts ? kFewestHearts : stored > kMostHearts ? kMostHearts : stored; }

// Settings.
inline constexpr const char* kMusicEnabled = "MusicEnabled";
inline constexpr const char* kTouchEnabled = "TouchEnabled";
inline constexpr const char* kAccurateTime = "AccurateTime";
inline constexpr const char* kMasterVolume = "MasterVolume";   // float: the volume slider's linear level
inline constexpr const char* kMusicLevel = "MusicLevel";       // float: the music slider's linear level
inline constexpr const char* kColorFilter = "ColorFilter";     // flag: the full-screen colour filter shown
inline constexpr const char* kScreenShake = "ScreenShake";     // flag: the camera shakes on hits and blasts
inline constexpr const char* kGameSpeed = "GameSpeed";         // float: 0.5, 0.7, 0.85 or 1
inline constexpr const char* kRumble = "Rumble";               // flag: pads rumble with hits and heavy blows
inline constexpr const char* kShowGhost = "ShowGhost";         // flag: the ghost of the level's best run shown

// On-screen control layout.
inline constexpr const char* kOpacity = "Opacity";
inline constexpr const char* kScale = "Scale";
inline constexpr const char* kSafeArea = "SafeArea";  // float: canvas units the buttons keep from the screen's edges
inline std::string ButtonX(const std::string& button) { return button + "_x"; }  // left, right, attack, jump, bow, hattack
inline std::string ButtonY(const std::string& button) { return button + "_y"; }

// Rate request.
inline constexpr const char* kRateShowed = "rateShowed";

// Rank codes: lower is better; the writer's "no rank yet" default.
inline constexpr float kRankS = 100, kRankA = 1000, kRankB = 10000, kRankC = 100000;
inline constexpr float kNoRankYet = 10000000;

}  // namespace game::keys
