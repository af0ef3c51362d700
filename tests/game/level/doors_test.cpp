// Doors, key zones, levers, shot switches and little switches with their indicator.
#include <gtest/gtest.h>

#include "../support/LevelFixture.h"
#include "game/level/CameraShake.h"
#include "game/level/Door.h"
#include "game/level/DoorIndicator.h"
#include "game/level/KeyZone.h"
#include "game/level/KeylockedDoor.h"
#include "game/level/Lever.h"
#include "game/level/LeverContoller.h"
#include "game/level/LittleSwitch.h"
#include "game/level/ShotSwitch.h"
#include "game/level/SwitchPlatform.h"

namespace {

using game::GameManager;

// The tests call Struck and Touched directly and read the results from animator triggers, so
// neither physics nor animation clips are needed. A trigger that was set stays readable until
// ResetTrigger, and tests that repeat an action clear it in between.
class Doors : public flow_testing::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        Frames();
    }
    // The Animator is added before any frame runs, so it is in place when the component starts.
    template <class T>
    T* Animated(const std::string& name) {
        T* t = Make<T>(name);
        t->gameObject()->template AddComponent<engine::Animator>();
        return t;
    }
    // Use this only on components made through Animated() or MakeDoor(): the lookup result is
    // dereferenced without a check, and an object without an Animator would crash the test.
    static engine::Animator& AnimOf(engine::Component* c) { return *c->gameObject()->GetComponent<engine::Animator>(); }
    // A door whose stop collider is a child object that the door lets go of when it opens.
    game::Door* MakeDoor(const std::string& name = "Door") {
        auto* door = Animated<game::Door>(name);
        door->stopCol = world.CreateObject("Stop", door->gameObject());
        return door;
    }
};

TEST_F(Doors, OnlyTheDoorNamedExitDoorRegistersWithTheLevel) {
    game::Door* other = MakeDoor("Side Door");
    Frames();
    // A door with another name has started by now and must have left the manager's slot empty.
    EXPECT_FALSE(manager().lockedDoor);
    game::Door* exit = MakeDoor("Exit Door");
    Frames();
    EXPECT_EQ(manager().lockedDoor.get(), exit);
    other->Open();
    EXPECT_TRUE(AnimOf(other).IsTriggerSet("Open"));
    EXPECT_TRUE(other->stopCol->activeSelf()) << "a door keeps its blocking object and turns off only its collider";
}

TEST_F(Doors, AKeyZoneSpendsAKeyOnlyToOpenItsClosedDoor) {
    auto* door = Animated<game::KeylockedDoor>("Locked");
    // This object is active at first, so its deactivation is the sign that the door opened.
    engine::GameObject* stop = world.CreateObject("Stop");
    door->stopCol = stop;
    auto* zone = Animated<game::KeyZone>("Zone");
    zone->door = door;
    Frames();
    engine::GameObject& player = Toucher("Player", "Player");

    zone->Touched(player);
    EXPECT_TRUE(stop->activeSelf()) << "no key, no opening";
    EXPECT_FALSE(AnimOf(zone).IsTriggerSet("Open"));

    // Two keys, so that spending one can be told from spending all. The one left over is needed
    // for the second door at the end.
    GameManager::PlayerGrabbedKey(nullptr);
    GameManager::PlayerGrabbedKey(nullptr);
    zone->Touched(Toucher("Enemy"));
    EXPECT_EQ(GameManager::getKeysCount(), 2) << "only the player's tag spends keys";
    // One successful touch takes a single key, from 2 to 1, deactivates the blocking object and
    // animates both the door and its zone.
    zone->Touched(player);
    EXPECT_EQ(GameManager::getKeysCount(), 1);
    EXPECT_FALSE(stop->activeSelf());
    EXPECT_TRUE(AnimOf(door).IsTriggerSet("Open"));
    EXPECT_TRUE(AnimOf(zone).IsTriggerSet("Open"));
    zone->Touched(player);
    EXPECT_EQ(GameManager::getKeysCount(), 1) << "the door is open: walking in again keeps the key";

    // The key kept opens a second locked door.
    auto* second = Animated<game::KeylockedDoor>("Second");
    second->stopCol = world.CreateObject("Second Stop");
    auto* secondZone = Animated<game::KeyZone>("Second Zone");
    secondZone->door = second;
    Frames();
    // Each zone looks at its own door: the first being open does not stop this one from taking the
    // last key, from 1 to 0.
    secondZone->Touched(player);
    EXPECT_EQ(GameManager::getKeysCount(), 0);
    EXPECT_FALSE(second->stopCol->activeSelf());
}

TEST_F(Doors, ALeverTogglesItsPlatformWithEverySwordHit) {
    auto* platform = Animated<game::SwitchPlatform>("Platform");
    engine::GameObject* solid = world.CreateObject("Solid", platform->gameObject());
    platform->solidPart = solid;
    auto* lever = Animated<game::Lever>("Lever");
    lever->platform = platform;
    // The lever's state is the one that counts. The platform takes it over at the start, before
    // any hit.
    lever->isOn = false;
    Frames();
    EXPECT_FALSE(solid->activeSelf()) << "the platform starts in the lever's state";
    EXPECT_FALSE(AnimOf(platform).GetBool("On"));

    lever->Struck(Toucher("Arrow"));
    EXPECT_FALSE(lever->isOn) << "only the sword flips it";
    engine::GameObject& sword = Toucher("Sword");
    for (int hit = 1; hit <= 3; ++hit) {
        // The shake time is static and would still hold 0.2 from the previous hit, so it is
        // cleared to show that this hit set it again.
        game::CameraShake::ShakeElapsedTime = 0;
        lever->Struck(sword);
        EXPECT_FLOAT_EQ(game::CameraShake::ShakeElapsedTime, 0.2f) << "every hit shakes the camera";
        EXPECT_FLOAT_EQ(game::CameraShake::ShakeAmplitude, 2);
        EXPECT_FLOAT_EQ(game::CameraShake::ShakeFrequency, 1.5f);
        // Starting from off, hits 1 and 3 switch on and hit 2 switches off. The platform's solid
        // part and both animators must follow each time.
        const bool on = hit % 2 == 1;
        EXPECT_EQ(lever->isOn, on);
        EXPECT_EQ(solid->activeSelf(), on);
        EXPECT_EQ(AnimOf(platform).GetBool("On"), on);
        EXPECT_EQ(AnimOf(lever).GetBool("Switch"), on);
    }
}

TEST_F(Doors, ALeverControllerOpensItsDoorsOnce) {
    game::Door* a = MakeDoor("A");
    game::Door* b = MakeDoor("B");
    auto* lever = Animated<game::LeverContoller>("Lever");
    // One lever serves several doors, and a single hit must open all of them.
    lever->doors = {a, b};
    Frames();
    engine::GameObject& sword = Toucher("Sword");
    game::CameraShake::ShakeElapsedTime = 0;
    lever->Struck(sword);
    EXPECT_FLOAT_EQ(game::CameraShake::ShakeElapsedTime, 0.2f);
    EXPECT_TRUE(lever->isOpen());
    EXPECT_TRUE(AnimOf(a).IsTriggerSet("Open"));
    EXPECT_TRUE(AnimOf(b).IsTriggerSet("Open"));
    // Clears every trace of the first hit. Without these resets the checks after the second hit
    // would still see the old triggers and shake.
    AnimOf(a).ResetTrigger("Open");
    AnimOf(lever).ResetTrigger("Switch");
    game::CameraShake::ShakeElapsedTime = 0;
    lever->Struck(sword);
    EXPECT_EQ(game::CameraShake::ShakeElapsedTime, 0) << "shakes once";
    EXPECT_FALSE(AnimOf(a).IsTriggerSet("Open"));
    EXPECT_FALSE(AnimOf(lever).IsTriggerSet("Switch"));
}

TEST_F(Doors, EveryArrowThroughAShotSwitchOpensItsDoorAgain) {
    game::Door* door = MakeDoor();
    auto* target = Animated<game::ShotSwitch>("Target");
    target->door = door;
    Frames();
    // The sword, which works the levers, must do nothing here; only an arrow sets the switch off.
    target->Struck(Toucher("Sword"));
    EXPECT_FALSE(AnimOf(door).IsTriggerSet("Open"));
    engine::GameObject& arrow = Toucher("Arrow");
    for (int i = 0; i < 2; ++i) {
        // Both triggers are cleared in each round, so the second arrow has to set them itself.
        // Unlike the lever controller, this switch does not remember that it has been used.
        AnimOf(door).ResetTrigger("Open");
        AnimOf(target).ResetTrigger("Activate");
        target->Struck(arrow);
        EXPECT_TRUE(AnimOf(target).IsTriggerSet("Activate"));
        EXPECT_TRUE(AnimOf(door).IsTriggerSet("Open"));
    }
}

TEST_F(Doors, AnIndicatorOpensItsDoorOnTheThirdDistinctSwitch) {
    game::Door* door = MakeDoor();
    auto* indicator = Animated<game::DoorIndicator>("Indicator");
    indicator->door = door;
    std::vector<game::LittleSwitch*> switches;
    // One switch more than the door needs, to see what a hit beyond the third does.
    for (int i = 0; i < 4; ++i) {
        switches.push_back(Animated<game::LittleSwitch>("Switch"));
        indicator->switches.emplace_back(switches.back());
    }
    Frames();
    engine::GameObject& arrow = Toucher("Arrow");
    // The count runs 1 for the first switch, still 1 when it is struck again, 2 for the second and
    // 3 for the third, where the door opens. The sword adds nothing and does not use up the second
    // switch, which the arrow can still hit.
    switches[0]->Struck(arrow);
    switches[0]->Struck(arrow);  // the same switch counts once
    EXPECT_EQ(indicator->currentIndicator(), 1);
    switches[1]->Struck(Toucher("Sword"));
    EXPECT_FALSE(switches[1]->hit());
    switches[1]->Struck(arrow);
    EXPECT_FALSE(AnimOf(door).IsTriggerSet("Open"));
    switches[2]->Struck(arrow);
    EXPECT_TRUE(AnimOf(door).IsTriggerSet("Open"));
    EXPECT_EQ(AnimOf(indicator).GetInteger("active"), 3);
    // Cleared so that a second opening would be noticed. The fourth switch still raises the
    // indicator's number to 4, but the door opens only at the moment the count reaches three.
    AnimOf(door).ResetTrigger("Open");
    switches[3]->Struck(arrow);
    EXPECT_EQ(AnimOf(indicator).GetInteger("active"), 4);
    EXPECT_FALSE(AnimOf(door).IsTriggerSet("Open"));
    EXPECT_TRUE(AnimOf(switches[3]).IsTriggerSet("Hit"));
}

TEST_F(Doors, ASwitchOutlivingItsIndicatorCallsNobody) {
    auto* indicator = Animated<game::DoorIndicator>("Indicator");
    auto* little = Animated<game::LittleSwitch>("Switch");
    indicator->switches.emplace_back(little);
    Frames();
    // The switch was linked to the indicator during the frames before this, and the ones after it
    // let the destruction take effect. The hit must then find the link empty, since calling
    // through a stale pointer would reach a destroyed object.
    engine::Component::Destroy(indicator->gameObject());
    Frames();
    little->Struck(Toucher("Arrow"));
    // The switch still records its own hit, with or without an indicator to tell.
    EXPECT_TRUE(little->hit());
}

}  // namespace
