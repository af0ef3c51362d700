// The level objects react to real trigger contacts: what enters them decides.
#include <gtest/gtest.h>

#include "../support/LevelFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/flow/WinZone.h"
#include "game/level/Door.h"
#include "game/level/Key.h"
#include "game/level/Orb.h"

namespace {

using game::GameManager;

// Here the physics delivers the contacts, where other tests call Touched or Struck directly. Each
// test puts a trigger box at the origin and lets bodies enter it, so the colliders and the layers
// take part in the result.
class Contacts : public flow_testing::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        engine::PhysicsWorld::Of(world);
        Frames();
    }
    // A trigger box carrying a behaviour, at the origin.
    template <class T>
    T* Zone(const std::string& name) {
        T* t = Make<T>(name);
        auto* box = t->gameObject()->template AddComponent<engine::BoxCollider2D>();
        // A trigger reports what overlaps it without pushing it away, so a body can stand inside
        // the zone.
        box->isTrigger = true;
        return t;
    }
    // A body that walks in from far away on the next frame.
    engine::GameObject* Body(const std::string& tag, const std::string& layer) {
        engine::GameObject& o = Toucher(tag, layer);
        // At x = 20 the body is clear of the zone at the origin. The two frames spent there make
        // the move back a new entry rather than an overlap that existed from the start.
        o.transform.SetPosition({20, 0, 0});
        o.AddComponent<engine::BoxCollider2D>()->size = {0.6f, 1.3f};
        Frames(2);
        o.transform.SetPosition({0, 0, 0});
        Frames(2);
        return &o;
    }
};

TEST_F(Contacts, AnOrbIgnoresThePlayersBodyAndFallsToTheSword) {
    auto* orb = Zone<game::Orb>("Orb");
    Frames();
    // The player's body stays at the origin after this call, and its continued overlap must not
    // collect the orb either.
    Body("Player", "Player");
    EXPECT_TRUE(orb->gameObject()->activeSelf());
    Body("Sword", "PlayerAttack");
    EXPECT_FALSE(orb->gameObject()->activeSelf());
    EXPECT_EQ(GameManager::getOrbsCount(), 1);
}

TEST_F(Contacts, TheExitWinsOnlyForThePlayersLayer) {
    Zone<game::WinZone>("Exit");
    Frames();
    // The same zone gets both bodies. The enemy must leave the run open, so the win can only come
    // from the player.
    Body("Enemy", "Enemy");
    EXPECT_FALSE(GameManager::IsGameOver());
    Body("Player", "Player");
    EXPECT_TRUE(manager().won());
}

TEST_F(Contacts, AKeyGoesToThePlayersBody) {
    auto* key = Zone<game::Key>("Key");
    Frames();
    Body("Player", "Player");
    EXPECT_FALSE(key->gameObject()->activeSelf());
    EXPECT_EQ(GameManager::getKeysCount(), 1);
}

TEST_F(Contacts, AnOpenDoorTurnsOffItsBlockingColliderOnly) {
    auto* door = Make<game::Door>("Door");
    engine::GameObject* stop = world.CreateObject("Stop", door->gameObject());
    auto* box = stop->AddComponent<engine::BoxCollider2D>();
    door->stopCol = stop;
    Frames();
    door->Open();
    // Opening disables the collider component and leaves its object active. A KeylockedDoor
    // differs: it deactivates the whole stopCol object.
    EXPECT_FALSE(box->enabled());
    EXPECT_TRUE(stop->activeSelf());
    // Opening is not a toggle, so a second call must not bring the collider back.
    door->Open();  // again: the collider stays off
    EXPECT_FALSE(box->enabled());
}

}  // namespace
