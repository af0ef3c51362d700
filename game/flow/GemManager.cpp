#include "game/flow/GemManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"
#include "game/flow/SaveKeys.h"

namespace game {

void GemManager::Awake() {
    if (instance && instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    // Only whole root objects survive a scene load: a wallet that arrives among a level's shared objects leaves
    // them first, so that it survives alone.
    gameObject()->transform.SetParent(nullptr);
    world().DontDestroyOnLoad(gameObject());
    Initialize();
}

void GemManager::Initialize() { currentGems_ = engine::Services::Store().GetInt(keys::kCurrentGems, 0); }

int GemManager::GetCount() { return instance ? instance->currentGems_ : 0; }

void GemManager::Add(int count) {
    if (!instance) return;
    instance->currentGems_ += count;
    engine::Services::Store().SetInt(keys::kCurrentGems, instance->currentGems_);
    engine::Log::Info("Add " + std::to_string(count) + "gems");
}

bool GemManager::Substract(int count) {
    if (!instance) return false;
    engine::Log::Info("Sub " + std::to_string(count) + "gems");
    if (count > instance->currentGems_) {
        engine::Log::Error("NOT ENOUGHT GEMS");
        return false;
    }
    instance->currentGems_ -= count;
    engine::Services::Store().SetInt(keys::kCurrentGems, instance->currentGems_);
    return true;
}

}  // namespace game
