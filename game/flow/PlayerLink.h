#pragma once
// The player as the level flow reaches it: whether the player has acted in this level (which starts the clock),
// the current hearts, and the few operations of the player that the flow and the pickups call. Kept in one place
// while the player's classes are being joined to the level flow.
#include <string>

namespace engine {
class GameObject;
class World;
}

namespace game {
class Player;
}

namespace game::player_link {

bool InputStarted();
int CurrentHealth();
void SetCurrentHealth(int hearts);

// The scene's one player, or null.
Player* FindPlayer(const engine::World& world);
Player* FindPlayerOn(const engine::GameObject& object);
void SetDead(Player& player, bool dead);
bool IsDead(const Player& player);
int MaxHealth(const Player& player);
void OnPickupHeart(Player& player);
void SetSaveAbility(Player& player, const std::string& ability);

}  // namespace game::player_link
