// The art cache in the data folder: an entry gives back exactly the pixels the rasteriser made, changed art or
// another size is never served an old entry, and a damaged or unreadable entry is rasterised again (with a log
// line naming it) instead of drawn or crashed on. The game itself draws the same picture from its cache.
#include <algorithm>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/ArtCache.h"
#include "support/TempDir.h"
#include "../support/SourceDir.h"

namespace {

// Two pictures of the same length that differ only in their colour: a key that looked at the length alone
// would serve one for the other.
const std::string kRed = R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="8"><rect x="2" y="1" width="10" height="5" fill="#d02010"/><circle cx="13" cy="6" r="2" fill="#20d010" fill-opacity="0.5"/></svg>)";
const std::string kBlue = R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="8"><rect x="2" y="1" width="10" height="5" fill="#1020d0"/><circle cx="13" cy="6" r="2" fill="#20d010" fill-opacity="0.5"/></svg>)";

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface Rasterised(const std::string& svg, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    Surface s(IMG_LoadSizedSVG_RW(rw, w, h), SDL_FreeSurface);
    SDL_RWclose(rw);
    return s;
}

Surface Cached(const std::string& svg, int w, int h) { return {engine::ArtCache::LoadSizedSvg(svg, w, h), SDL_FreeSurface}; }

// The same size, pixel format and pixels.
::testing::AssertionResult SamePicture(const SDL_Surface* a, const SDL_Surface* b) {
    if (!a || !b) return ::testing::AssertionFailure() << "no picture";
    if (a->w != b->w || a->h != b->h) return ::testing::AssertionFailure() << "sizes " << a->w << "x" << a->h << " and " << b->w << "x" << b->h;
    if (a->format->format != b->format->format) return ::testing::AssertionFailure() << "pixel formats differ";
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const char*>(a->pixels) + y * a->pitch, static_cast<const char*>(b->pixels) + y * b->pitch,
                        static_cast<size_t>(a->w) * a->format->BytesPerPixel) != 0)
            return ::testing::AssertionFailure() << "the pixels differ in row " << y;
    return ::testing::AssertionSuccess();
}

ino_t Inode(const std::filesystem::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class ArtCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ArtCache::SetFolder(dir.Path() / "art");
        engine::Log::ClearCapture();
    }
    void TearDown() override { engine::ArtCache::SetFolder({}); }

    engine::test::TempDir dir;
};

TEST_F(ArtCacheTest, AnEntryGivesBackTheRasterisersOwnPixelsWithoutRasterisingAgain) {
    const Surface fresh = Rasterised(kRed, 48, 24);
    const Surface first = Cached(kRed, 48, 24);
    const auto entry = engine::ArtCache::EntryPath(kRed, 48, 24);
    ASSERT_TRUE(std::filesystem::exists(entry));
    const ino_t written = Inode(entry);
    const Surface second = Cached(kRed, 48, 24);
    EXPECT_TRUE(SamePicture(fresh.get(), first.get()));
    EXPECT_TRUE(SamePicture(fresh.get(), second.get()));
    EXPECT_EQ(Inode(entry), written) << "a good entry is read, not written again";
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 0);
    EXPECT_LT(std::filesystem::file_size(entry), 48u * 24 * 4) << "the pixels are kept packed";
}

// Changed art and another size each get their own entry: whatever was cached before, the picture is the one
// the art at that size makes now.
TEST_F(ArtCacheTest, ChangedArtOrAnotherSizeIsNeverServedAnOldEntry) {
    ASSERT_EQ(kRed.size(), kBlue.size());
    ASSERT_NE(Cached(kRed, 48, 24), nullptr);
    struct Case {
        const char* what;
        const std::string& svg;
        int w, h;
    } cases[] = {
        {"the same art", kRed, 48, 24},
        {"changed art of the same length", kBlue, 48, 24},
        {"the first art again", kRed, 48, 24},
        {"the art at another size", kRed, 32, 16},
        {"the art at a size of another shape", kRed, 48, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int pass = 0; pass < 2; ++pass) {  // once rasterised or read, once read back
            const Surface got = Cached(c.svg, c.w, c.h);
            EXPECT_TRUE(SamePicture(got.get(), Rasterised(c.svg, c.w, c.h).get())) << "pass " << pass;
        }
    }
    EXPECT_NE(engine::ArtCache::EntryPath(kRed, 48, 24), engine::ArtCache::EntryPath(kBlue, 48, 24));
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 0);
}

// Whatever is wrong with an entry, the picture is rasterised again, a warning names the entry, and the entry
// is written again whole when it can be.
TEST_F(ArtCacheTest, ADamagedOrUnreadableEntryIsRasterisedAgainWithALogLine) {
    const Surface fresh = Rasterised(kRed, 48, 24);
    const auto entry = engine::ArtCache::EntryPath(kRed, 48, 24);
    ASSERT_NE(Cached(kRed, 48, 24), nullptr);
    const std::string good = ReadFile(entry);
    ASSERT_GT(good.size(), 80u);
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> damage;
        bool rewritten;  // the entry can be written again where it was
    } cases[] = {
        {"empty", [](const auto& p) { WriteFile(p, ""); }, true},
        {"cut short in its header", [&](const auto& p) { WriteFile(p, good.substr(0, 20)); }, true},
        {"cut short in its pixels", [&](const auto& p) { WriteFile(p, good.substr(0, good.size() - 9)); }, true},
        {"a flipped bit in its pixels", [&](const auto& p) { std::string b = good; b[b.size() - 12] ^= 0x10; WriteFile(p, b); }, true},
        {"a flipped bit in its header", [&](const auto& p) { std::string b = good; b[30] ^= 0x01; WriteFile(p, b); }, true},
        {"longer than its pixels", [&](const auto& p) { WriteFile(p, good + "trailing bytes"); }, true},
        {"some other file", [](const auto& p) { WriteFile(p, std::string(4096, 'x')); }, true},
        {"a folder in its place", [](const auto& p) { std::filesystem::remove(p); std::filesystem::create_directory(p); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::ArtCache::SetFolder(dir.Path() / "art");  // a new run: writing is tried again
        std::error_code ec;
        std::filesystem::remove_all(entry, ec);
        WriteFile(entry, good);
        c.damage(entry);
        engine::Log::ClearCapture();
        const Surface got = Cached(kRed, 48, 24);
        EXPECT_TRUE(SamePicture(got.get(), fresh.get()));
        EXPECT_GE(engine::Log::Count(engine::LogLevel::Warning), 1);
        EXPECT_TRUE(engine::Log::Contains(entry.string()));
        if (c.rewritten) {
            EXPECT_EQ(ReadFile(entry), good);
            engine::Log::ClearCapture();
            EXPECT_TRUE(SamePicture(Cached(kRed, 48, 24).get(), fresh.get()));
            EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 0) << "the entry written again is whole";
        }
    }
}

// A data folder where nothing can be written (read-only, full, or as here a file in the folder's place): every
// picture is still drawn, with one warning for the run rather than one a picture.
TEST_F(ArtCacheTest, AFolderThatCannotBeWrittenWarnsOnceAndEveryPictureIsStillDrawn) {
    WriteFile(dir.Path() / "not-a-folder", "a file");
    engine::ArtCache::SetFolder(dir.Path() / "not-a-folder");
    for (const auto& [svg, w, h] : {std::tuple{kRed, 48, 24}, std::tuple{kBlue, 48, 24}, std::tuple{kRed, 32, 16}})
        EXPECT_TRUE(SamePicture(Cached(svg, w, h).get(), Rasterised(svg, w, h).get()));
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 1);
}

TEST_F(ArtCacheTest, WithoutAFolderNothingIsKept) {
    engine::ArtCache::SetFolder({});
    EXPECT_TRUE(SamePicture(Cached(kRed, 48, 24).get(), Rasterised(kRed, 48, 24).get()));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "art"));
}

TEST_F(ArtCacheTest, PruningRemovesTheEntriesUsedLeastRecently) {
    const auto old = engine::ArtCache::EntryPath(kRed, 48, 24);
    const auto used = engine::ArtCache::EntryPath(kRed, 32, 16);
    const auto newest = engine::ArtCache::EntryPath(kBlue, 48, 24);
    ASSERT_NE(Cached(kRed, 48, 24), nullptr);
    ASSERT_NE(Cached(kRed, 32, 16), nullptr);
    ASSERT_NE(Cached(kBlue, 48, 24), nullptr);
    const auto now = std::filesystem::file_time_type::clock::now();
    std::filesystem::last_write_time(old, now - std::chrono::hours(3));
    std::filesystem::last_write_time(used, now - std::chrono::hours(2));
    std::filesystem::last_write_time(newest, now - std::chrono::hours(1));
    ASSERT_NE(Cached(kRed, 32, 16), nullptr);  // read now: the most recently used
    const auto keptBytes = std::filesystem::file_size(used) + std::filesystem::file_size(newest);

    engine::ArtCache::Prune(keptBytes);
    EXPECT_FALSE(std::filesystem::exists(old));
    EXPECT_TRUE(std::filesystem::exists(used));
    EXPECT_TRUE(std::filesystem::exists(newest));

    engine::ArtCache::Prune(std::filesystem::file_size(used));
    EXPECT_FALSE(std::filesystem::exists(newest));
    EXPECT_TRUE(std::filesystem::exists(used));
}

// The game run twice on one data folder: the first run rasterises and keeps its art, the second draws from the
// cache the very same picture.
TEST(ArtCacheInTheGame, ASecondStartDrawsTheSamePictureFromTheCache) {
    engine::test::TempDir dir;
    auto run = [&](const std::string& shot) {
        const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null " +
                                    testing_support::GameBinary() + " --data-dir " + (dir / "data").string() +
                                    " --baked-art none --headless --scene mainmenu --frames 70 --screenshot " +
                                    (dir / shot).string() +
                                    " 2>" + (dir / "stderr.txt").string() + " >/dev/null";
        return std::system(command.c_str());
    };
    ASSERT_EQ(run("first.png"), 0) << ReadFile(dir / "stderr.txt");
    const auto cache = dir / "data" / "art-cache";
    ASSERT_TRUE(std::filesystem::is_directory(cache));
    std::vector<std::filesystem::path> entries;
    for (const auto& e : std::filesystem::directory_iterator(cache)) entries.push_back(e.path());
    EXPECT_GE(entries.size(), 5u) << "the title's backdrop, logo and buttons";
    std::vector<ino_t> inodes;
    for (const auto& e : entries) inodes.push_back(Inode(e));

    ASSERT_EQ(run("second.png"), 0) << ReadFile(dir / "stderr.txt");
    EXPECT_EQ(ReadFile(dir / "stderr.txt").find("art cache"), std::string::npos) << ReadFile(dir / "stderr.txt");
    for (size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(Inode(entries[i]), inodes[i]) << entries[i] << " was written again";
    Surface first(IMG_Load((dir / "first.png").c_str()), SDL_FreeSurface);
    Surface second(IMG_Load((dir / "second.png").c_str()), SDL_FreeSurface);
    EXPECT_TRUE(SamePicture(first.get(), second.get()));
}

// The art baked when the game was built stands in for a first start's own cache: nothing of the title is
// rasterised or written, the picture is the same, and a damaged baked entry is drawn afresh and kept in the
// data folder instead.
TEST(ArtCacheInTheGame, AFirstStartReadsTheArtBakedAtBuildTime) {
    engine::test::TempDir dir;
    auto run = [&](const std::string& data, const std::string& baked, const std::string& shot) {
        const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null " +
                                    testing_support::GameBinary() + " --data-dir " + (dir / data).string() +
                                    " --baked-art " + baked + " --headless --scene mainmenu --frames 70 --screenshot " +
                                    (dir / shot).string() + " 2>" + (dir / "stderr.txt").string() + " >/dev/null";
        return std::system(command.c_str());
    };
    auto entriesIn = [](const std::filesystem::path& folder) {
        std::vector<std::filesystem::path> entries;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(folder, ec)) entries.push_back(e.path());
        std::sort(entries.begin(), entries.end());
        return entries;
    };
    ASSERT_EQ(run("bake", "none", "baked.png"), 0) << ReadFile(dir / "stderr.txt");
    const auto baked = dir / "baked-art";
    std::filesystem::rename(dir / "bake" / "art-cache", baked);
    const auto bakedEntries = entriesIn(baked);
    ASSERT_GE(bakedEntries.size(), 5u);

    ASSERT_EQ(run("first", baked.string(), "first.png"), 0) << ReadFile(dir / "stderr.txt");
    EXPECT_TRUE(entriesIn(dir / "first" / "art-cache").empty()) << "the title's art comes from the bake";
    EXPECT_EQ(ReadFile(dir / "stderr.txt").find("art cache"), std::string::npos) << ReadFile(dir / "stderr.txt");
    Surface reference(IMG_Load((dir / "baked.png").c_str()), SDL_FreeSurface);
    Surface first(IMG_Load((dir / "first.png").c_str()), SDL_FreeSurface);
    EXPECT_TRUE(SamePicture(reference.get(), first.get()));

    const std::filesystem::path damaged = bakedEntries.front();
    const std::string bytes = ReadFile(damaged);
    WriteFile(damaged, bytes.substr(0, bytes.size() / 2));
    ASSERT_EQ(run("second", baked.string(), "second.png"), 0) << ReadFile(dir / "stderr.txt");
    EXPECT_NE(ReadFile(dir / "stderr.txt").find(damaged.filename().string()), std::string::npos)
        << "the damaged entry is named: " << ReadFile(dir / "stderr.txt");
    const auto written = entriesIn(dir / "second" / "art-cache");
    ASSERT_EQ(written.size(), 1u) << "only the damaged picture is rasterised again";
    EXPECT_EQ(written.front().filename(), damaged.filename());
    Surface second(IMG_Load((dir / "second.png").c_str()), SDL_FreeSurface);
    EXPECT_TRUE(SamePicture(reference.get(), second.get()));
}

}  // namespace
