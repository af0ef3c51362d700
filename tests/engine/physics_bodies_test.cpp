// Rigid bodies: gravity, forces, kinematic motion, constraints, sleep, continuous collision, write-back.
#include <cmath>
#include <limits>

#include "tests/support/PhysicsScene.h"

using engine::ForceMode2D;
using engine::Physics2D;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::Vec2;

namespace {

// Boxes with rigid bodies are put into a physics scene, stepped 0.02 seconds at a time, and
// compared with motion worked out by hand. Body() makes each one; a test then sets fields on the
// component, calls Step(), and reads back the velocity and the transform the simulation wrote.
// Gravity is switched off wherever it would blur the effect under test. The last tests build a
// body from JSON and feed in numbers no simulation can use.
class PhysicsBodies : public testsupport::PhysicsScene {
protected:
    // The box comes first and the body joins its object, so the returned component already has a
    // shape to move. The object can be reached again by the name given here.
    Rigidbody2D* Body(const std::string& name, Vec2 at, Vec2 size = {1, 1}) {
        auto* box = Box(name, at, size, "Projectile");
        return box->gameObject()->AddComponent<Rigidbody2D>();
    }
};

TEST_F(PhysicsBodies, GravityIsScaledPerBody) {
    struct Case {
        float gravityScale;
        float velocityAfterOneSecond;
    };
    const Case cases[] = {{0, 0}, {1, -9.81f}, {2, -19.62f}, {-0.5f, 4.905f}};
    std::vector<Rigidbody2D*> bodies;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Bodies stand 3 apart and are 1 wide, so none touches its neighbour as they rise and
        // fall.
        bodies.push_back(Body("body " + std::to_string(i), {static_cast<float>(i) * 3, 0}));
        bodies.back()->gravityScale = cases[i].gravityScale;
    }
    Step(50);  // one second
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_NEAR(bodies[i]->velocity.y, cases[i].velocityAfterOneSecond, 1e-3) << cases[i].gravityScale;
        // Semi-implicit Euler: the drop is g·dt²·n(n+1)/2.
        const float drop = 9.81f * cases[i].gravityScale * 0.0004f * 50 * 51 / 2;
        // The 0.0004 is the step squared, 0.02 · 0.02. For scale 1 the drop is 9.81 · 0.0004 ·
        // 1275 = 5.003, not the 4.905 of the exact formula, because each step moves by the
        // velocity it has just updated. Scale -0.5 gives a negative drop, so that body rises by
        // about 2.5.
        EXPECT_NEAR(bodies[i]->transform().position().y, -drop, 1e-3) << "written back to the transform";
    }
}

TEST_F(PhysicsBodies, ImpulsesAndForces) {
    Rigidbody2D* a = Body("a", {0, 0});
    Rigidbody2D* b = Body("b", {5, 0});
    a->gravityScale = b->gravityScale = 0;
    a->mass = 2;
    b->mass = 2;
    Step();
    // 4 over a mass of 2 gives 2, readable before any step has run.
    a->AddForce({4, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(a->velocity.x, 2, 1e-5) << "an impulse changes the velocity at once";
    b->AddForce({100, 0});
    Step();
    EXPECT_NEAR(b->velocity.x, 100.0f / 2 * 0.02f, 1e-4) << "a force pushes over one step";
    Step();
    // The force gave 100 / 2 · 0.02 = 1 in its one step; had it stayed in force, this second step
    // would have made it 2.
    EXPECT_NEAR(b->velocity.x, 1, 1e-4) << "and is used up";
    // Two steps have run since the impulse, which makes 0.04 seconds at speed 2.
    EXPECT_NEAR(a->transform().position().x, 2 * 0.04f, 1e-4);
}

TEST_F(PhysicsBodies, AnImpulseAfterSettingTheVelocityStartsFromTheSetVelocity) {
    Rigidbody2D* a = Body("a", {0, 0});
    a->gravityScale = 0;
    a->velocity = {7, 3};
    Step();
    // The simulation last ran with (7, 3). An impulse added to that stale value would give (11,
    // 3), so the write to the field has to be taken in before the push.
    a->velocity = {};  // stop it, then push it, within one frame
    a->AddForce({4, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(a->velocity.x, 4, 1e-5);
    EXPECT_NEAR(a->velocity.y, 0, 1e-5);
    Step();
    EXPECT_NEAR(a->velocity.x, 4, 1e-4) << "the old velocity does not come back";
    EXPECT_NEAR(a->velocity.y, 0, 1e-4);
}

TEST_F(PhysicsBodies, KinematicBodiesMoveByTheirVelocityOnly) {
    Rigidbody2D* k = Body("k", {0, 0});
    k->bodyType = RigidbodyType2D::Kinematic;
    k->velocity = {3, 1};
    // At 1 unit wide, the two boxes meet edge to edge from the start, right in the path of the
    // motion to the right.
    Body("in the way", {1, 0});  // a dynamic body does not stop a kinematic one
    Step(25);
    EXPECT_NEAR(k->transform().position().x, 1.5f, 1e-4);
    EXPECT_NEAR(k->transform().position().y, 0.5f, 1e-4);
    EXPECT_NEAR(k->velocity.y, 1, 1e-5) << "no gravity";

    // One step covers the whole distance, however far. The velocity is checked afterwards because
    // a move carried out through the velocity would otherwise leave its own value behind.
    k->MovePosition({10, 10});
    Step();
    EXPECT_NEAR(k->position().x, 10, 1e-3);
    EXPECT_NEAR(k->position().y, 10, 1e-3);
    EXPECT_NEAR(k->velocity.x, 3, 1e-4) << "MovePosition leaves the velocity alone";
}

TEST_F(PhysicsBodies, FreezeRotationKeepsABodyUpright) {
    // The long side rises one unit for every two along x, so a box lying on it is turned unless
    // its rotation is frozen.
    Polygon("slope", {{-10, 0}, {10, 0}, {10, 10}});
    Rigidbody2D* free = Body("free", {-2, 4}, {1, 1});
    Rigidbody2D* frozen = Body("frozen", {2, 7}, {1, 1});
    frozen->constraints.bits = engine::RigidbodyConstraints2D::FreezeRotation;
    Step(100);
    // Compared exactly: a frozen angle is not merely small, it is still the zero it started with.
    EXPECT_EQ(frozen->transform().localEulerAngles.z, 0.0f);
    EXPECT_GT(std::fabs(free->transform().localEulerAngles.z), 5.0f) << "it tumbles down the slope";

    // The slope ends at x = 10, so nothing lies under this body and gravity is on; the constraint
    // alone holds its height. Ten steps at speed 1 carry it 0.2 along x.
    Rigidbody2D* pinned = Body("pinned", {30, 0});
    pinned->constraints.bits = engine::RigidbodyConstraints2D::FreezePositionY;
    pinned->velocity = {1, 0};
    Step(10);
    EXPECT_NEAR(pinned->transform().position().y, 0, 1e-6);
    EXPECT_NEAR(pinned->transform().position().x, 30.2f, 1e-4);
}

TEST_F(PhysicsBodies, SleepingBodiesWaitUntilWoken) {
    Rigidbody2D* b = Body("b", {0, 0});
    Step();
    b->Sleep();
    EXPECT_TRUE(b->IsSleeping());
    Step(10);
    EXPECT_NEAR(b->transform().position().y, -9.81f * 0.0004f, 1e-5) << "only the first step's fall";
    b->WakeUp();
    EXPECT_TRUE(b->IsAwake());
    Step(10);
    // Ten steps of gravity from rest fall 9.81 · 0.0004 · 55, about 0.22, so the bound of 0.1
    // leaves room.
    EXPECT_LT(b->transform().position().y, -0.1f);

    Rigidbody2D* asleep = Body("asleep", {5, 0});
    // Set before the body's first step, so gravity never gets a turn: the height stays exactly
    // zero.
    asleep->sleepMode = engine::RigidbodySleepMode2D::StartAsleep;
    Step(5);
    EXPECT_EQ(asleep->transform().position().y, 0.0f);
}

TEST_F(PhysicsBodies, ContinuousCollisionStopsFastProjectilesAtThinBodies) {
    // A thin heavy plank floating in the way of two projectiles at 90 units a second (1.8 a step).
    for (bool continuous : {false, true}) {
        const float y = continuous ? 10.0f : 0.0f;
        // The plank is a heavy dynamic body on purpose: Box2D already sweeps ordinary bodies
        // against static ones, so a static plank would stop both arrows and show no difference.
        Rigidbody2D* plank = Body(continuous ? "plank B" : "plank A", {5, y}, {0.1f, 3});
        plank->gravityScale = 0;
        plank->mass = 1000;
        Rigidbody2D* arrow = Body(continuous ? "arrow B" : "arrow A", {0, y}, {0.2f, 0.1f});
        arrow->gravityScale = 0;
        arrow->velocity = {90, 0};
        if (continuous) arrow->collisionDetectionMode = engine::CollisionDetectionMode2D::Continuous;
    }
    Step(4);
    const float discreteX = world->Find("arrow A")->transform.position().x;
    const float continuousX = world->Find("arrow B")->transform.position().x;
    // The arrow's centre goes 1.8, 3.6, 5.4, 7.2. It is 0.2 long and the plank spans 4.95 to 5.05,
    // so it overlaps the plank at none of those stops.
    EXPECT_GT(discreteX, 6) << "tunnels through";
    EXPECT_LT(continuousX, 5) << "stopped at the plank";
}

TEST_F(PhysicsBodies, MovingTheTransformTeleportsTheBody) {
    Rigidbody2D* b = Body("b", {0, 0});
    b->gravityScale = 0;
    b->velocity = {1, 0};
    Step(5);
    // The body had reached x = 0.1. The step must take in this write before it moves the body, or
    // writing back would put the object at 0.12 again.
    b->transform().localPosition = {50, 50, 0};
    Step();
    EXPECT_NEAR(b->transform().position().x, 50.02f, 1e-4);
    EXPECT_NEAR(b->transform().position().y, 50, 1e-4);
    EXPECT_NEAR(b->velocity.x, 1, 1e-5) << "keeps its velocity";
}

TEST_F(PhysicsBodies, TurnsAreWrittenBackToTheZAngle) {
    Rigidbody2D* plain = Body("plain", {0, 0});
    Rigidbody2D* mirrored = Body("mirrored", {5, 0});
    mirrored->transform().localEulerAngles = {0, 180, 0};
    for (Rigidbody2D* b : {plain, mirrored}) {
        b->gravityScale = 0;
        // Without drag, 90 degrees a second for 50 steps comes to 90 degrees; any drag would fall
        // short.
        b->angularDrag = 0;
        b->angularVelocity = 90;
    }
    Step(50);
    EXPECT_NEAR(plain->transform().localEulerAngles.z, 90, 0.05);
    EXPECT_NEAR(plain->rotation(), 90, 0.05);
    // Mirrored by a half turn about y, a turn of the body to the left is a turn of the object to the right.
    EXPECT_NEAR(mirrored->transform().localEulerAngles.z, -90, 0.05);
    const engine::Vec3 axis = mirrored->transform().right();
    EXPECT_NEAR(axis.x, 0, 1e-4);
    EXPECT_NEAR(axis.y, -1, 1e-4) << "its x axis, which pointed left, now points down";
}

TEST_F(PhysicsBodies, BodiesAreReadFromData) {
    engine::SceneBuilder builder(*world, world->scenes().templates(), "inline", true);
    engine::GameObject* o = builder.BuildObject(
        nlohmann::json::parse(R"({"name": "arrow", "components": [
            {"type": "BoxCollider2D", "fields": {"size": [0.5, 0.1], "isTrigger": false}},
            {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic", "gravityScale": 0.5,
              "constraints": ["FreezeRotation", "FreezePositionX"], "collisionDetectionMode": "Continuous",
              "sleepMode": "NeverSleep"}}]})"),
        nullptr);
    builder.Finish();
    auto* rb = o->GetComponent<Rigidbody2D>();
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->bodyType, RigidbodyType2D::Kinematic);
    EXPECT_EQ(rb->gravityScale, 0.5f);
    // The two names in the list are joined into one mask, which has two bits set.
    EXPECT_EQ(rb->constraints.bits, 5);
    EXPECT_EQ(rb->collisionDetectionMode, engine::CollisionDetectionMode2D::Continuous);
    EXPECT_EQ(o->GetComponent<engine::BoxCollider2D>()->size, (Vec2{0.5f, 0.1f}));

    try {
        engine::SceneBuilder bad(*world, world->scenes().templates(), "inline.json", false);
        bad.BuildObject(nlohmann::json::parse(
                            R"({"name": "x", "components": [{"type": "Rigidbody2D", "fields": {"bodyType": "Floating"}}]})"),
                        nullptr);
        // Reached when the build does not throw. The catch is written out, in place of a plain
        // throw check, because the message matters: it must name the source, object, component and
        // field, and list the accepted values.
        FAIL() << "accepted an unknown body type";
    } catch (const engine::LoadError& e) {
        EXPECT_NE(std::string(e.what()).find("inline.json: object 'x': component 'Rigidbody2D': field 'bodyType': expected one of \"Dynamic\", \"Kinematic\", \"Static\""),
                  std::string::npos)
            << e.what();
    }
}

}  // namespace

namespace {

// Box2D stops the program on values it cannot use; none of these may reach it.
TEST_F(PhysicsBodies, AbsurdValuesAreKeptFromBox2D) {
    // Echo is a global switch, so it is turned back on at the end. Messages are still recorded
    // while it is off, which the checks below depend on.
    engine::Log::SetEcho(false);
    const float nan = std::nanf("");
    const float inf = std::numeric_limits<float>::infinity();
    Box("huge", {0, 0}, {1e30f, 1e30f});
    Box("far away", {1e30f, 1e30f}, {1, 1});
    Box("nowhere", {nan, 0}, {1, 1});
    auto* squashed = Box("squashed", {5, 5}, {1, 1});
    // A zero x scale flattens the box to no width, which leaves no polygon to build.
    squashed->transform().localScale = {0, 1, 1};
    Edge("endless", {{0, 0}, {inf, 0}});
    Rigidbody2D* wild = Body("wild", {0, 10});
    wild->mass = nan;
    wild->gravityScale = inf;
    wild->drag = -5;
    wild->velocity = {nan, 1};
    wild->AddForce({inf, 0}, ForceMode2D::Impulse);
    wild->AddTorque(nan);
    physics->SetGravity({nan, nan});
    // Getting past this line is the main check, since a bad value reaching Box2D would end the
    // whole test program.
    Step(5);
    // A segment too short to exist in floats still tests its origin: it lies in the box out there.
    EXPECT_EQ(Physics2D::Raycast({1e30f, 1e30f}, {1, 0}, 1e-20f).collider->gameObject()->name, "far away");
    // The huge box would cover this point had it been built, so the miss also shows that it was
    // left out.
    EXPECT_FALSE(Physics2D::Raycast({0, 3}, {0, -1}, 1e-30f));
    EXPECT_FALSE(Physics2D::OverlapBox({0, 0}, {inf, 1}, 0));
    EXPECT_TRUE(engine::Log::Contains("'nowhere' has a position or rotation that is not a number"));
    EXPECT_TRUE(engine::Log::Contains("on 'huge': the shape lies too far out"));
    EXPECT_TRUE(engine::Log::Contains("on 'squashed'"));
    engine::Log::SetEcho(true);
}

}  // namespace
