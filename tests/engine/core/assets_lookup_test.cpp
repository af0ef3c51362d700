// Where the game finds its data: an override, beside the executable, then an installed prefix.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Assets.h"
#include "../support/TempDir.h"

namespace {

namespace fs = std::filesystem;

void MakeDataFolder(const fs::path& folder) {
    fs::create_directories(folder);
    std::ofstream(folder / "scenes.json") << "{\"scenes\": []}";
}

TEST(AssetsLookup, OverrideThenBesideTheExecutableThenTheInstalledPrefix) {
    const auto places = engine::Assets::Candidates("/opt/game/bin/", "/work/assets");
    EXPECT_EQ(places, (std::vector<std::string>{"/work/assets", "/opt/game/bin/assets", "/opt/game/bin/../share/platformer"}));
    EXPECT_EQ(engine::Assets::Candidates("/opt/game/bin/", "").front(), "/opt/game/bin/assets");
}

TEST(AssetsLookup, TheFirstFolderHoldingTheBuildListWins) {
    engine::test::TempDir dir;
    const fs::path root(dir.Path());
    MakeDataFolder(root / "share" / "platformer");
    fs::create_directories(root / "bin" / "assets");  // a folder without the build list does not count
    const auto places = engine::Assets::Candidates((root / "bin").string() + "/", (root / "missing").string());
    EXPECT_EQ(engine::Assets::Find(places), (root / "bin").string() + "/../share/platformer");

    MakeDataFolder(root / "bin" / "assets");
    EXPECT_EQ(engine::Assets::Find(places), (root / "bin").string() + "/assets");

    MakeDataFolder(root / "missing");
    EXPECT_EQ(engine::Assets::Find(places), (root / "missing").string());
}

TEST(AssetsLookup, NothingFoundIsReportedAsNothing) {
    engine::test::TempDir dir;
    EXPECT_FALSE(engine::Assets::Find(engine::Assets::Candidates(dir.Path().string() + "/", "")).has_value());
}

}  // namespace

// Data names pictures, sounds and templates by paths below the assets folder; a path that could leave it is refused.
TEST(AssetsLookup, OnlyPathsThatStayInsideTheFolderAreSafe) {
    const std::pair<const char*, bool> cases[] = {
        {"sprites/player.svg", true}, {"a//b", true},   {"./a", true},      {"a/./b", true},   {"..a/b..", true},
        {"a/...", true},              {".", true},       {"", false},        {"/a", false},     {"//a", false},
        {"a/../b", false},            {"..", false},     {"a/..", false},    {"a/b/", false},   {"a//", false},
        {"a\\b", false},              {"\\a", false},    {"c:x", false},
    };
    for (const auto& [path, safe] : cases) EXPECT_EQ(engine::Assets::IsSafeRelative(path), safe) << "'" << path << "'";
}
