#pragma once
// The start of a test on the shipped game: every behaviour registered, services and the log's capture fresh, the
// source tree's assets and their layers in use. Returns the assets folder that was in use, for TearDown to give
// back with engine::Assets::SetRoot.
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "game/core/GameSetup.h"
#include "../../support/SourceDir.h"

namespace testing_support {
inline std::string BeginShippedGameTest() {
    game::RegisterBehaviours();
    engine::Services::Reset();
    engine::Log::ClearCapture();
    std::string previousRoot = engine::Assets::Root();
    engine::Assets::SetRoot(SourceDir() + "/assets");
    engine::Layers::Load(engine::Assets::Path("layers.json"));
    return previousRoot;
}
}  // namespace testing_support
