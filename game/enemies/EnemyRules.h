#pragma once
// The rules every enemy follows, as small pieces each enemy class calls with its own fields: finding the player,
// measuring distances to it, telling which contacts hurt, reading a launch direction, shaking the camera,
// dying with an effect, and counting down sounds that only play while the player is near.
//
// Enemies never call the player, the level manager or the HUD: they hurt through the tags of their bodies and
// effects, and report nothing when they die.
#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace engine {
class Collider2D;
}

namespace game {

class Player;

namespace enemies {

// --- The player ---------------------------------------------------------------------------------------------

// The one object of the scene that carries the player behaviour, or null.
Player* FindPlayer();
// What an enemy does before its first frame: finds the player, or, when there is none, logs `missingMessage`
// (when given) and destroys its own object. Returns the player or null.
Player* LookUpPlayer(engine::Component& self, std::string_view missingMessage = {});

// --- Distances ----------------------------------------------------------------------------------------------

// Between two object positions in the play plane (z is ignored).
float PlanarDistance(engine::Vec3 a, engine::Vec3 b);
float DistanceToPlayer(const engine::Component& self, const Player& player);
// Every distance limit of the enemies is strict: the distance must be less than the limit.
constexpr bool IsCloserThan(float distance, float limit) { return distance < limit; }

// Distances within which the player hears an enemy.
inline constexpr float kWalkerStepSoundDistance = 12;  // crawler and shadow steps
inline constexpr float kHitSoundDistance = 8;          // hit sounds of the enemies that gate them

// --- What hurts an enemy ------------------------------------------------------------------------------------

inline constexpr std::string_view kSwordTag = "Sword";      // the player's sword strike areas
inline constexpr std::string_view kArrowTag = "Arrow";      // the player's arrow
inline constexpr std::string_view kDamagerTag = "Damager";  // any harmful object
inline constexpr std::string_view kEnemyTag = "Enemy";      // enemy bodies

enum class DamageSource { None, Sword, Arrow, Damager };
// The damage tag of the collider an enemy's trigger contact began with; None for every other tag.
DamageSource DamageSourceOf(const engine::Collider2D& other);
// Most enemies take the sword by contact; the melee ones take it only as Hit/LaunchHit calls.
enum class SwordContact { Hurts, Ignored };
bool Hurts(DamageSource source, SwordContact sword = SwordContact::Hurts);

// --- Launch direction ---------------------------------------------------------------------------------------

// The argument of Hit/LaunchHit is 1 when the attacker stands left of the enemy (push toward +x) and 0
// otherwise; 0 reads as -1 and any other value is used unchanged.
constexpr int ReadLaunchDirection(int launchDirection) { return launchDirection == 0 ? -1 : launchDirection; }

// --- Camera shakes ------------------------------------------------------------------------------------------

struct CameraShakeSpec {
    float duration, amplitude, frequency;
};
inline constexpr CameraShakeSpec kHitShake{0.15f, 7, 3.5f};         // an enemy takes a hit
inline constexpr CameraShakeSpec kExplosionShake{0.2f, 10, 2};      // something explodes
inline constexpr CameraShakeSpec kGroundSplashShake{1.5f, 8, 4};    // the first boss lands
void Shake(const CameraShakeSpec& shake);

// --- Death --------------------------------------------------------------------------------------------------

// Creates `effect` (when set) at the position and rotation, runs `afterEffect` (loot, for those that drop
// some), and destroys the enemy's object; the destruction takes effect at the end of the frame.
void Die(engine::Component& self, const engine::TemplateRef& effect, engine::Vec3 position, engine::Vec3 rotation,
         const std::function<void()>& afterEffect = {});

// --- Sounds that need the player near -----------------------------------------------------------------------

// Counts `countdown` down by the frame time and tells whether it has run out (below 0) while the player is
// near. While the player is away the countdown keeps running below 0, so it is due on the first near frame;
// the caller plays its sound and sets the countdown again.
bool CountdownDueNear(float& countdown, float frameTime, bool playerNear);

}  // namespace enemies
}  // namespace game
