// The three melee enemies (ninja, brawler, jumper) from their templates, struck through the engine loop: which
// way and how high each strike throws them from either side, what kills them, the tags they ignore, and that
// they recover on the ground.
#include <functional>

#include "game/enemies/CallistoContoller.h"
#include "game/enemies/Jumper.h"
#include "game/enemies/Ninja.h"
#include "tests/game/enemies/EnemyWorld.h"

namespace enemy_test {
namespace {

using engine::Vec2;

// Runs each strike through the path that the game uses and watches the result over the following
// frames. Standing puts an enemy on the ground and lets it settle, then StrikeIt delivers the
// blow: light and heavy strikes act at once through a named call, while contacts place a small
// tagged zone and step one frame so that physics reports the touch. The throw tests then measure
// height and drift, the kill tests strike again and again, and the recovery test counts frames
// until the enemy is itself again.
enum class Strike { Light, Heavy, ArrowContact, DamagerContact, SwordContact };

// Strikes an enemy the way the game does: sword strikes as calls by name, the rest by touching a tagged zone.
class MeleeWorld : public EnemyWorld {
protected:
    // The enemy, standing on the ground with the player far enough to leave it alone but near enough to wake it.
    engine::Ref<engine::GameObject> Standing(const char* templ) {
        Ground(-30, 30);
        StillPlayer({0, 20});
        engine::Ref<engine::GameObject> e = Spawn(templ, {0, 0});
        // They stand still unless struck.
        if (auto* j = e->GetComponent<game::Jumper>()) j->jumpVelocity = {0, 0};
        // A top speed of 0 keeps the brawler from walking, so any sideways movement measured later
        // comes from the strike.
        if (auto* b = e->GetComponent<game::CallistoContoller>()) b->maxSpeed = 0;
        // Half a second to settle on the ground, so that the height and position noted before a
        // strike are resting ones.
        Frame(30);
        return e;
    }
    void StrikeIt(engine::GameObject* enemy, Strike strike, int launchDirection) {
        // Null for the three contacts, which sends them on to the zone below.
        const char* op = strike == Strike::Light ? "Hit" : strike == Strike::Heavy ? "LaunchHit" : nullptr;
        if (op) {
            // Offers the call to each component and makes it on those whose registered type has an
            // operation of that name; types unknown to the registry are skipped. A fatal strike
            // does not pull the object from under this loop, because a dying enemy is only marked
            // until the frame runs.
            for (size_t i = 0; i < enemy->components().size(); ++i) {
                engine::Component& c = *enemy->components()[i];
                const engine::TypeInfo* type = engine::TypeRegistry::Global().Of(c);
                if (const engine::OpInfo* o = type ? type->FindOp(op) : nullptr) o->call(c, engine::Arg{launchDirection});
            }
            // No frame is stepped on this path, so the caller sees the enemy's state right after
            // the strike.
            return;
        }
        const char* tag = strike == Strike::ArrowContact ? "Arrow" : strike == Strike::DamagerContact ? "Damager" : "Sword";
        const Vec2 at = At(enemy);
        // A zone 0.2 units wide and high, just above the enemy's feet and placed around where it
        // is now, since an earlier strike may have thrown it into the air.
        engine::Ref<engine::GameObject> zone = Zone(tag, at + Vec2{-0.1f, 0.2f}, at + Vec2{0.1f, 0.4f});
        Frame();
        // Removed after its one frame, so each contact strike comes from a new zone and is a new
        // touch.
        engine::Component::Destroy(zone.get());
    }
};

struct ThrowCase {
    const char* name;
    const char* templ;
    Strike strike;
    int launchDirection;  // 1: struck from the left
    float lift;           // upward speed: power 10 over the lift divisor
    int pushSign;         // +1 toward +x, -1 toward -x, 0 straight up
};

class MeleeThrow : public MeleeWorld, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(MeleeThrow, IsThrownUpAndAwayFromTheSideTheStrikeCameFrom) {
    const ThrowCase& c = GetParam();
    engine::Ref<engine::GameObject> e = Standing(c.templ);
    ASSERT_TRUE(Alive(e));
    // Sturdy enough to live through any strike here.
    if (auto* n = e->GetComponent<game::Ninja>()) n->health = 10;
    if (auto* b = e->GetComponent<game::CallistoContoller>()) b->health = 10;
    if (auto* j = e->GetComponent<game::Jumper>()) j->health = 10;
    const Vec2 before = At(e.get());
    StrikeIt(e.get(), c.strike, c.launchDirection);
    float peak = before.y;
    // 20 frames are a third of a second, just enough for the highest throw: at gravity 20 a lift
    // of 4 peaks after 0.2 s, and the heavy strike's 6.67 after 0.33 s. With fewer frames the
    // heavy peak would be missed.
    for (int i = 0; i < 20; ++i) {
        Frame();
        peak = std::max(peak, At(e.get()).y);
    }
    // Rising at P / divisor against gravity 20 for a little while: v²/(2g) below the top.
    EXPECT_NEAR(peak - before.y, c.lift * c.lift / 40, 0.2f) << "lifted by power / divisor";
    // The weakest push, a heavy strike's 10 / 15 = 0.67 units a second, moves the enemy about 0.2
    // units in this time, which is why 0.1 is enough to tell the direction.
    const float dx = At(e.get()).x - before.x;
    if (c.pushSign == 0) EXPECT_NEAR(dx, 0, 0.02f);
    else EXPECT_GT(dx * static_cast<float>(c.pushSign), 0.1f);
}

// A launch direction of 0 is read as -1, so those strikes expect a push to the left. Contacts
// expect none whichever direction their row holds. The lifts are 10 / 2.5 = 4 and 10 / 1.5, which
// give rises of 0.4 and about 1.1 units.
INSTANTIATE_TEST_SUITE_P(
    Strikes, MeleeThrow,
    ::testing::Values(ThrowCase{"ninjaLightFromTheLeft", "Ninja", Strike::Light, 1, 4, 1},
                      ThrowCase{"ninjaLightFromTheRight", "Ninja", Strike::Light, 0, 4, -1},
                      ThrowCase{"ninjaHeavyFromTheRight", "Ninja", Strike::Heavy, 0, 10 / 1.5f, -1},
                      ThrowCase{"ninjaArrow", "Ninja", Strike::ArrowContact, 0, 4, 0},
                      ThrowCase{"brawlerLightFromTheLeft", "CallistoContoller", Strike::Light, 1, 4, 1},
                      ThrowCase{"brawlerHeavyFromTheLeft", "CallistoContoller", Strike::Heavy, 1, 10 / 1.5f, 1},
                      ThrowCase{"brawlerLightFromTheRight", "CallistoContoller", Strike::Light, 0, 4, -1},
                      ThrowCase{"brawlerDamager", "CallistoContoller", Strike::DamagerContact, 0, 4, 0},
                      ThrowCase{"jumperLightFromTheRight", "Jumper", Strike::Light, 0, 4, -1},
                      ThrowCase{"jumperHeavyFromTheLeft", "Jumper", Strike::Heavy, 1, 10 / 1.5f, 1},
                      ThrowCase{"jumperArrow", "Jumper", Strike::ArrowContact, 1, 4, 0}),
    [](const auto& test) { return std::string(test.param.name); });

struct KillCase {
    const char* name;
    const char* templ;
    std::vector<Strike> strikes;
    bool dies;
    // The effect's name is also given for cases that survive, where none of it may appear.
    const char* deathEffect;
};

class MeleeKill : public MeleeWorld, public ::testing::WithParamInterface<KillCase> {};

TEST_P(MeleeKill, DiesWhenItsHealthRunsOut) {
    const KillCase& c = GetParam();
    engine::Ref<engine::GameObject> e = Standing(c.templ);
    for (Strike s : c.strikes) {
        // The enemy must live until its last strike, so dying too early fails as well. For the
        // ninja, heavy then light goes 3 - 2 = 1, then 1 - 1 = 0.
        ASSERT_TRUE(Alive(e));
        StrikeIt(e.get(), s, 1);
        // Three frames let a death take effect but are far shorter than the recovery time of 1 s,
        // so the later strikes land on an enemy that is still recovering and must hurt it all the
        // same.
        Frame(3);
    }
    EXPECT_EQ(!Alive(e), c.dies);
    // Exactly one effect, so a death handled twice would show.
    EXPECT_EQ(Count(c.deathEffect), c.dies ? 1u : 0u);
}

// The templates: ninja 3 hit points, brawler 3, jumper 2.
INSTANTIATE_TEST_SUITE_P(
    Strikes, MeleeKill,
    ::testing::Values(
        KillCase{"ninjaThreeLight", "Ninja", {Strike::Light, Strike::Light, Strike::Light}, true, "NinjaDeathEffect"},
        KillCase{"ninjaHeavyAndLight", "Ninja", {Strike::Heavy, Strike::Light}, true, "NinjaDeathEffect"},
        KillCase{"ninjaTwoLight", "Ninja", {Strike::Light, Strike::Light}, false, "NinjaDeathEffect"},
        KillCase{"ninjaThreeArrows", "Ninja", {Strike::ArrowContact, Strike::ArrowContact, Strike::ArrowContact}, true,
                 "NinjaDeathEffect"},
        KillCase{"ninjaIgnoresTheSwordsTouch", "Ninja", {Strike::SwordContact, Strike::SwordContact, Strike::SwordContact},
                 false, "NinjaDeathEffect"},
        KillCase{"brawlerThreeLight", "CallistoContoller", {Strike::Light, Strike::Light, Strike::Light}, true,
                 "BrawlerDeathEffect"},
        KillCase{"brawlerHeavyAndLight", "CallistoContoller", {Strike::Heavy, Strike::Light}, true,
                 "BrawlerDeathEffect"},
        KillCase{"brawlerHarmTwiceAndArrow", "CallistoContoller",
                 {Strike::DamagerContact, Strike::DamagerContact, Strike::ArrowContact}, true, "BrawlerDeathEffect"},
        KillCase{"brawlerIgnoresTheSwordsTouch", "CallistoContoller", {Strike::SwordContact, Strike::SwordContact,
                 Strike::SwordContact}, false, "BrawlerDeathEffect"},
        KillCase{"jumperOneHeavy", "Jumper", {Strike::Heavy}, true, "JumperDeathEffect"},
        KillCase{"jumperTwoArrows", "Jumper", {Strike::ArrowContact, Strike::ArrowContact}, true, "JumperDeathEffect"},
        KillCase{"jumperOneLight", "Jumper", {Strike::Light}, false, "JumperDeathEffect"},
        KillCase{"jumperIgnoresTheSwordsTouch", "Jumper", {Strike::SwordContact, Strike::SwordContact}, false,
                 "JumperDeathEffect"}),
    [](const auto& test) { return std::string(test.param.name); });

class MeleeRecovery : public MeleeWorld, public ::testing::WithParamInterface<const char*> {};

TEST_P(MeleeRecovery, SlidesOutTheStrikeAndRecoversOnlyOnceItIsBackOnTheGround) {
    engine::Ref<engine::GameObject> e = Standing(GetParam());
    StrikeIt(e.get(), Strike::Light, 1);
    // Asks whichever of the three components the enemy has; the last line takes it for a jumper
    // without checking, so a further template needs its own branch here.
    auto recovering = [&] {
        if (auto* n = e->GetComponent<game::Ninja>()) return n->isRecovering();
        if (auto* b = e->GetComponent<game::CallistoContoller>()) return b->isRecovering();
        return e->GetComponent<game::Jumper>()->isRecovering();
    };
    // Checked before any frame has run: the strike itself starts the recovery.
    ASSERT_TRUE(recovering());
    const int frames = FramesUntil([&] { return !recovering(); }, 300);
    // A light strike's flight lasts about 2 * 4 / 20 = 0.4 s, or 24 frames, so the enemy is back
    // on the ground well before the clock runs out, and the clock decides the moment. The two
    // spare frames leave room for rounding in the summed frame times.
    EXPECT_GE(frames, 60) << "its recovery time of 1 s";
    EXPECT_LE(frames, 62);
    EXPECT_NEAR(At(e.get()).y, 0, 0.05f) << "on the ground";
}

// The template names double as test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Enemies, MeleeRecovery, ::testing::Values("Ninja", "CallistoContoller", "Jumper"),
                         [](const auto& test) { return std::string(test.param); });

}  // namespace
}  // namespace enemy_test
