/*
 * Forwards the level flow's calls to Player and PlayerInput when both headers exist at compile
 * time, and otherwise supplies neutral versions with the same signatures, so callers need no
 * conditional code of their own. Both branches must define the same set of functions.
 */
#include "game/flow/PlayerLink.h"

#include "engine/core/World.h"

#if __has_include("game/player/Player.h") && __has_include("game/player/PlayerInput.h")
#include "game/player/Player.h"
#include "game/player/PlayerInput.h"
#define PLATFORMER_HAS_PLAYER 1
#endif

namespace game::player_link {

#ifdef PLATFORMER_HAS_PLAYER
bool InputStarted() { return PlayerInput::AnyKeyDown; }
int CurrentHealth() { return Player::currentHealth; }
void SetCurrentHealth(int hearts) { Player::currentHealth = hearts; }
Player* FindPlayer(const engine::World& world) { return world.FindObjectOfType<Player>(); }
Player* FindPlayerOn(const engine::GameObject& object) { return object.GetComponent<Player>(); }
void SetDead(Player& player, bool dead) { player.isDead = dead; }
bool IsDead(const Player& player) { return player.isDead; }
int MaxHealth(const Player& player) { return player.MaxHealth(); }
void OnPickupHeart(Player& player) { player.OnPickupHeart(); }
void SetSaveAbility(Player& player, const std::string& ability) { player.SetSaveAbility(ability); }
#else
namespace {
// Remembers the last value set, so CurrentHealth still answers with what SetCurrentHealth was
// given, starting from 0.
int hearts = 0;
}
bool InputStarted() { return false; }
int CurrentHealth() { return hearts; }
void SetCurrentHealth(int value) { hearts = value; }
// Both lookups give null here, so callers must test the result before using the functions that
// take a Player reference.
Player* FindPlayer(const engine::World&) { return nullptr; }
Player* FindPlayerOn(const engine::GameObject&) { return nullptr; }
void SetDead(Player&, bool) {}
bool IsDead(const Player&) { return false; }
int MaxHealth(const Player&) { return 0; }
void OnPickupHeart(Player&) {}
void SetSaveAbility(Player&, const std::string&) {}
#endif

}  // namespace game::player_link
