// Contact hooks: triggers and solid contacts that begin, persist and end.
#include <string>
#include <vector>

#include "tests/support/PhysicsScene.h"

using engine::Collider2D;
using engine::Collision2D;
using engine::Vec2;

namespace {

// Writes down every contact hook it receives, with what the hook could see of the other object.
class ContactLog : public engine::Behaviour {
public:
    // One line for each hook, the kind of event followed by the other object's name, as in
    // "trigger enter zone". Tests compare these strings exactly, order included.
    std::vector<std::string> events;
    // A copy, so it can be read after the hook has returned. Each later collision hook, stays and
    // exits included, overwrites it.
    Collision2D lastCollision;
    std::string lastOtherTag;
    int lastOtherLayer = -1;

    void OnTriggerEnter2D(Collider2D& other) override { Note("trigger enter", other); }
    void OnTriggerStay2D(Collider2D& other) override { Note("trigger stay", other); }
    void OnTriggerExit2D(Collider2D& other) override { Note("trigger exit", other); }
    void OnCollisionEnter2D(const Collision2D& c) override { NoteCollision("collision enter", c); }
    void OnCollisionStay2D(const Collision2D& c) override { NoteCollision("collision stay", c); }
    void OnCollisionExit2D(const Collision2D& c) override { NoteCollision("collision exit", c); }

    int Count(const std::string& event) const {
        int n = 0;
        for (const auto& e : events) n += e == event;
        return n;
    }
    // Forgets the lines but keeps the last tag, layer and collision, so those can still be checked
    // after a log has been emptied.
    void Clear() { events.clear(); }

private:
    void Note(const std::string& what, Collider2D& other) {
        events.push_back(what + " " + other.gameObject()->name);
        lastOtherTag = other.gameObject()->tag;
        lastOtherLayer = other.gameObject()->layer;
    }
    void NoteCollision(const std::string& what, const Collision2D& c) {
        events.push_back(what + " " + c.gameObject->name);
        lastCollision = c;
    }
};

// Handles entering only: the contacts soon stop sending it stays.
class EntersOnly : public engine::Behaviour {
public:
    int enters = 0;
    void OnTriggerEnter2D(Collider2D& /*other*/) override { ++enters; }
};

// Switches a collider off when something enters its object's trigger.
class SwitchesOffOnEnter : public engine::Behaviour {
public:
    Collider2D* target = nullptr;
    void OnTriggerEnter2D(Collider2D& /*other*/) override {
        // Disabling ends the target's contacts on the spot, so exit hooks run inside this call,
        // before the enter hook that made it has returned.
        if (target) target->SetEnabled(false);
        // Works once: later entries find no target and do nothing.
        target = nullptr;
    }
};

class PhysicsContacts : public testsupport::PhysicsScene {
protected:
    // Adds the log to the collider's own object. Where an object has several components with
    // hooks, the order of adding them can show in the recorded events.
    ContactLog* Log(engine::Component* c) { return c->gameObject()->AddComponent<ContactLog>(); }
};

TEST_F(PhysicsContacts, ColliderMovedByCodeEntersStaysInAndLeavesAStaticTrigger) {
    auto* zone = Box("zone", {5, 0}, {2, 2}, "Default", true);
    zone->gameObject()->tag = "DeadZone";
    auto* walker = Box("walker", {0, 0}, {1, 1}, "Player");
    walker->gameObject()->tag = "Player";
    ContactLog* zoneLog = Log(zone);
    ContactLog* walkerLog = Log(walker);

    // The walker moves 0.5 a step: it reaches the zone (x = 3.5 .. 6.5 for its centre) at step 7.
    std::vector<std::string> walkerSeen;
    for (int step = 1; step <= 16; ++step) {
        // The walker has no rigid body; writing its transform is all that moves it, and the next
        // step has to notice.
        walker->transform().localPosition.x = 0.5f * static_cast<float>(step);
        Step();
        // Keeps the last event of each step, or an empty string for a silent one, so entry i
        // belongs to step i + 1. Clearing afterwards stops an old event from being read again.
        walkerSeen.push_back(walkerLog->events.empty() ? "" : walkerLog->events.back());
        walkerLog->Clear();
    }
    EXPECT_EQ(walkerSeen[5], "");
    EXPECT_EQ(walkerSeen[6], "trigger enter zone");    // x = 3.5: touching the zone's edge
    // Entries 7 to 12 are steps 8 to 13, x = 4.0 to 6.5. At 6.5 the edges still touch, so that
    // counts as a stay, and the six entries match the six stays the zone counts below.
    for (int i = 7; i <= 12; ++i) EXPECT_EQ(walkerSeen[static_cast<size_t>(i)], "trigger stay zone") << i;
    EXPECT_EQ(walkerSeen[13], "trigger exit zone");    // x = 7.0
    EXPECT_EQ(walkerSeen[14], "");
    EXPECT_EQ(walkerLog->lastOtherTag, "DeadZone");
    EXPECT_EQ(zoneLog->Count("trigger enter walker"), 1);
    EXPECT_EQ(zoneLog->Count("trigger stay walker"), 6);
    EXPECT_EQ(zoneLog->Count("trigger exit walker"), 1);
    EXPECT_EQ(zoneLog->lastOtherTag, "Player");
    EXPECT_EQ(zoneLog->lastOtherLayer, Layer("Player"));
}

TEST_F(PhysicsContacts, StandingStillInsideATriggerKeepsStaying) {
    auto* zone = Box("zone", {0, 0}, {4, 4}, "Default", true);
    auto* still = Box("still", {0, 0}, {1, 1}, "Player");
    ContactLog* log = Log(still);
    Step(5);
    EXPECT_EQ(log->Count("trigger enter zone"), 1);
    // Five steps give one enter and four stays: the step that begins a contact sends no stay, and
    // lack of movement does not silence the later ones.
    EXPECT_EQ(log->Count("trigger stay zone"), 4);
    EXPECT_TRUE(physics->IsTouching(*zone, *still));
}

TEST_F(PhysicsContacts, StaysReachEveryComponentThatHandlesThemEvenOneAddedLater) {
    auto* zone = Box("zone", {0, 0}, {2, 2}, "Default", true);
    auto* walker = Box("walker", {0, 0}, {1, 1}, "Player");
    ContactLog* zoneLog = Log(zone);
    auto* entersOnly = walker->gameObject()->AddComponent<EntersOnly>();
    for (int i = 0; i < 3; ++i) Step();  // by now the walker is known to want no stays
    // Added in the middle of a contact, this log hears no enter. Its arrival must bring the stays
    // back for the walker, although the walker had stopped receiving them.
    ContactLog* later = Log(walker);
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_EQ(entersOnly->enters, 1);
    // Six steps less the one that entered. The zone's stays go on throughout, whether or not the
    // other side wants its own.
    EXPECT_EQ(zoneLog->Count("trigger stay walker"), 5);
    EXPECT_EQ(later->Count("trigger stay zone"), 3);
}

TEST_F(PhysicsContacts, DestroyingOrDeactivatingEndsContacts) {
    auto* zone = Box("zone", {0, 0}, {4, 4}, "Default", true);
    ContactLog* zoneLog = Log(zone);
    // The two boxes lie inside the zone with a gap of 1 between them, so each can be removed
    // without disturbing the other.
    auto* a = Box("a", {-1, 0}, {1, 1});
    auto* b = Box("b", {1, 0}, {1, 1});
    ContactLog* bLog = Log(b);
    Step();
    EXPECT_EQ(zoneLog->Count("trigger enter a"), 1);
    EXPECT_EQ(zoneLog->Count("trigger enter b"), 1);

    zoneLog->Clear();
    world->Destroy(a->gameObject());
    // Destruction waits for the end of the frame, so this step still sends a stay for the object
    // before its exit.
    Step();  // the object goes at the end of this frame, its contact with it
    EXPECT_EQ(zoneLog->Count("trigger exit a"), 1);
    Step();
    EXPECT_EQ(zoneLog->Count("trigger stay a"), 1) << "only the stay of the frame it was destroyed in";

    zoneLog->Clear();
    b->gameObject()->SetActive(false);
    // Read with no step in between: switching an object off ends its contacts inside the call,
    // unlike destroying it.
    EXPECT_EQ(zoneLog->Count("trigger exit b"), 1) << "at once";
    EXPECT_EQ(bLog->Count("trigger exit zone"), 0) << "an inactive object hears nothing";
    b->gameObject()->SetActive(true);
    Step();
    // Coming back is a new contact, so it begins with an enter even though nothing has moved.
    EXPECT_EQ(zoneLog->Count("trigger enter b"), 1);

    // Disabling only the collider tells both objects.
    zoneLog->Clear();
    bLog->Clear();
    // The object itself stays active here, which is why its own log hears the exit this time.
    b->SetEnabled(false);
    EXPECT_EQ(zoneLog->Count("trigger exit b"), 1);
    EXPECT_EQ(bLog->Count("trigger exit zone"), 1);

    // Destroying the zone ends the contact for what was in it.
    b->SetEnabled(true);
    // The contact has to exist again before the zone goes, or there would be no exit to hear.
    Step();
    bLog->Clear();
    world->Destroy(zone->gameObject());
    Step();
    EXPECT_EQ(bLog->Count("trigger exit zone"), 1);
}

// Hooks of one step run one after another; a hook that ends a contact whose hooks are still to come in that
// step ends it at once: its exit is heard, its enter never.
TEST_F(PhysicsContacts, AHookThatEndsALaterContactOfTheSameStepCancelsItsHooks) {
    auto* zone = Box("zone", {0, 0}, {4, 4}, "Default", true);
    ContactLog* zoneLog = Log(zone);
    Box("first", {-1, 0}, {1, 1});
    auto* second = Box("second", {1, 0}, {1, 1});
    auto* third = Box("third", {0, 1}, {1, 1});
    ContactLog* secondLog = Log(second);
    ContactLog* thirdLog = Log(third);
    // Added after the zone's log, so the log writes down the first enter before this component
    // switches the second box off. That is why "trigger exit second" comes after "trigger enter
    // first" in the expected list.
    zone->gameObject()->AddComponent<SwitchesOffOnEnter>()->target = second;
    Step();
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"trigger enter first", "trigger exit second", "trigger enter third"}));
    // The second box hears an exit with no enter before it, so a hook that undoes something on
    // exit must cope with never having entered.
    EXPECT_EQ(secondLog->events, (std::vector<std::string>{"trigger exit zone"}));
    EXPECT_EQ(thirdLog->events, (std::vector<std::string>{"trigger enter zone"}));
    zoneLog->Clear();
    Step();
    // The cancelled contact leaves no trace in the next step: no late enter and no stay.
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"trigger stay first", "trigger stay third"}));
}

TEST_F(PhysicsContacts, ADynamicBodyLandsOnTheGround) {
    // Half a unit down and 1 high, which puts the top surface at y = 0.
    auto* ground = Box("ground", {0, -0.5f}, {10, 1});
    ContactLog* groundLog = Log(ground);
    auto* ball = Box("ball", {0, 2}, {0.5f, 0.5f}, "Projectile");
    ball->gameObject()->AddComponent<engine::Rigidbody2D>();
    ContactLog* ballLog = Log(ball);
    // Stops at the first landing, so the collision kept in the log is the one from the enter. The
    // ball has 1.75 to fall, about 30 steps, so 60 is a generous limit.
    for (int i = 0; i < 60 && ballLog->Count("collision enter ground") == 0; ++i) Step();
    ASSERT_EQ(ballLog->Count("collision enter ground"), 1);
    // A reference into the log, not a copy: the stays below will overwrite it, so everything about
    // the impact is checked before stepping again.
    const Collision2D& hit = ballLog->lastCollision;
    EXPECT_EQ(hit.collider, ground);
    EXPECT_EQ(hit.otherCollider, ball);
    // The ground has a collider but no body. The ground's own log, further down, sees the ball's
    // body in the same field.
    EXPECT_EQ(hit.rigidbody, nullptr);
    ASSERT_GE(hit.contactCount, 1);
    EXPECT_NEAR(hit.GetContact(0).normal.y, 1, 1e-4) << "from the ground towards the ball";
    EXPECT_NEAR(hit.GetContact(0).point.y, 0, 0.05);
    // After a fall of 1.75 the ball is moving at nearly 6. The sign is positive because, seen from
    // the falling ball, the ground comes up.
    EXPECT_GT(hit.relativeVelocity.y, 4) << "the speed of the impact, not the rest after it";
    EXPECT_EQ(groundLog->Count("collision enter ball"), 1);
    // Each side gets the contact from its own point of view, so the normal is turned round.
    EXPECT_NEAR(groundLog->lastCollision.GetContact(0).normal.y, -1, 1e-4);
    EXPECT_NE(groundLog->lastCollision.rigidbody, nullptr);

    Step(3);
    EXPECT_EQ(ballLog->Count("collision stay ground"), 3);
    // 8 upward is 0.16 a step, enough to part from the ground within three steps.
    ball->gameObject()->GetComponent<engine::Rigidbody2D>()->velocity = {0, 8};
    Step(3);
    EXPECT_EQ(ballLog->Count("collision exit ground"), 1);
    // An exit has no touching points left, so a hook must not ask for the first one without
    // looking at the count.
    EXPECT_EQ(ballLog->lastCollision.contactCount, 0);
}

TEST_F(PhysicsContacts, ADynamicBodyFallsThroughATrigger) {
    auto* zone = Box("zone", {0, 0}, {4, 1}, "Default", true);
    ContactLog* zoneLog = Log(zone);
    auto* ball = Box("ball", {0, 2}, {0.5f, 0.5f}, "Projectile");
    ball->gameObject()->AddComponent<engine::Rigidbody2D>();
    Step(60);
    EXPECT_EQ(zoneLog->Count("trigger enter ball"), 1);
    EXPECT_EQ(zoneLog->Count("trigger exit ball"), 1);
    // Sixty steps from rest fall about 7.2, from y = 2 to about -5.2. A solid box would have held
    // the ball near y = 0.75.
    EXPECT_LT(ball->transform().position().y, -2);
}

TEST_F(PhysicsContacts, AKinematicBodyMovingByVelocityMeetsATrigger) {
    auto* zone = Box("zone", {3, 0}, {1, 1}, "Default", true);
    ContactLog* zoneLog = Log(zone);
    auto* mover = Box("mover", {0, 0}, {1, 1});
    auto* rb = mover->gameObject()->AddComponent<engine::Rigidbody2D>();
    rb->bodyType = engine::RigidbodyType2D::Kinematic;
    rb->velocity = {5, 0};
    // Fifty steps at speed 5 carry the centre from 0 to 5. It overlaps the zone from 2 to 4, so
    // the contact both begins and ends on the way.
    Step(50);
    EXPECT_EQ(zoneLog->Count("trigger enter mover"), 1);
    EXPECT_EQ(zoneLog->Count("trigger exit mover"), 1);
    EXPECT_NEAR(mover->transform().position().x, 5, 1e-3);
}

TEST_F(PhysicsContacts, CollidersOfOneObjectTreeNeverTouchEachOther) {
    auto* body = Box("enemy", {0, 0}, {1, 1}, "Enemy");
    ContactLog* bodyLog = Log(body);
    // A child of the enemy and placed right on it, so the two shapes overlap; belonging to one
    // tree is what keeps them apart.
    engine::GameObject* hitbox = world->CreateObject("punch", body->gameObject());
    hitbox->tag = "Damager";
    auto* hit = hitbox->AddComponent<engine::BoxCollider2D>();
    hit->isTrigger = true;
    ContactLog* hitLog = hitbox->AddComponent<ContactLog>();
    auto* player = Box("player", {0.5f, 0}, {1, 1}, "Player");
    Step(2);
    EXPECT_EQ(bodyLog->Count("trigger enter punch"), 0);
    EXPECT_EQ(hitLog->Count("trigger enter enemy"), 0);
    // The same trigger does meet an outsider, which shows that the silence above comes from the
    // shared tree and not from a trigger that never works.
    EXPECT_EQ(hitLog->Count("trigger enter player"), 1);
    (void)player;
}

TEST_F(PhysicsContacts, IgnoredLayerPairsNeverTouch) {
    Box("zone", {0, 0}, {2, 2}, "Pickup", true);
    auto* player = Box("player", {0, 0}, {1, 1}, "Player");
    ContactLog* log = Log(player);
    // Set before the first step, so the overlapping pair never gets as far as a contact.
    physics->IgnoreLayerCollision(Layer("Pickup"), Layer("Player"));
    Step(2);
    EXPECT_TRUE(log->events.empty());
    // The last argument lifts the rule again. Nothing moves, yet the next step finds the overlap
    // and begins the contact.
    physics->IgnoreLayerCollision(Layer("Pickup"), Layer("Player"), false);
    Step();
    EXPECT_EQ(log->Count("trigger enter zone"), 1);
    // Moving to an ignored layer ends the contact.
    physics->IgnoreLayerCollision(Layer("Pickup"), Layer("Enemy"));
    // The new rule does not concern the player until its layer changes here. The next step reads
    // the layer afresh and ends the contact.
    player->gameObject()->layer = Layer("Enemy");
    Step();
    EXPECT_EQ(log->Count("trigger exit zone"), 1);
}

TEST_F(PhysicsContacts, HooksRunInTheSameOrderEveryRun) {
    auto* player = Box("player", {0, 0}, {1, 1}, "Player");
    ContactLog* log = Log(player);
    // The zones have the same size and place, so geometry cannot settle the order; it has to come
    // from something that repeats from run to run.
    for (int i = 0; i < 5; ++i) Box("zone " + std::to_string(i), {0, 0}, {2, 2}, "Default", true);
    Step();
    const std::vector<std::string> expected{"trigger enter zone 0", "trigger enter zone 1", "trigger enter zone 2",
                                            "trigger enter zone 3", "trigger enter zone 4"};
    EXPECT_EQ(log->events, expected) << "in the order the zones were made";
}

}  // namespace
