#pragma once
// How many heart containers a player can own: the health, the HUD's heart row and the gem shop all stop here.
namespace game {

inline constexpr int kDefaultHeartContainers = 3;  // what "maxHealth" means while it was never stored
inline constexpr int kMaxHeartContainers = 5;

}  // namespace game
