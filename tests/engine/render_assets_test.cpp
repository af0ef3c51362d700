// Every sprite sheet and background the game ships loads and rasterises at the sizes the view asks for.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Assets.h"
#include "engine/core/Errors.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SpriteSheet.h"
#include "engine/render/TextureCache.h"

namespace {

std::vector<std::string> ShippedSheets() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(engine::Assets::Path("sprites")))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    // directory_iterator promises no order; sorting keeps the sequence of sheets the same from run
    // to run.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ShippedSprites, EverySheetLoadsAndRasterisesAtTheViewsSize) {
    const auto names = ShippedSheets();
    // With no names the loop below would check nothing and still pass.
    ASSERT_FALSE(names.empty());
    auto target = engine::OffscreenTarget::Create(64, 64);
    ASSERT_NE(target, nullptr);
    // The cache uses the target's renderer, so the target is declared first and is destroyed last.
    engine::TextureCache textures(target->renderer());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        try {
            const engine::SpriteSheet& sheet = engine::SpriteLibrary::Global().Get(name);
            // At 720 pixels high the view has 64 pixels a unit; a background covers the view's height.
            const int w = sheet.background ? 1280 : sheet.columns * sheet.frameWidth * 64 / static_cast<int>(sheet.pixelsPerUnit);
            // Multiplying before dividing means only the final result is truncated: 2 rows of 96
            // pixels at 128 pixels a unit give 2 * 96 * 64 / 128 = 96. The cast drops any fraction
            // of pixelsPerUnit, and a value below 1 would divide by zero.
            const int h = sheet.background ? 720 : sheet.rows * sheet.frameHeight * 64 / static_cast<int>(sheet.pixelsPerUnit);
            engine::CachedTexture* t = textures.Get(sheet.imagePath, w, h);
            // A null texture ends the whole test here, while a LoadError is recorded below and the
            // loop goes on to the next sheet.
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->width, w);
            EXPECT_EQ(t->height, h);
            for (const auto& [clip, frames] : sheet.clips) EXPECT_FALSE(frames.frames.empty()) << clip;
        } catch (const engine::LoadError& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

TEST(ShippedSprites, TheFarSkyIsOpaqueSoItIsCopiedWithoutBlending) {
    auto target = engine::OffscreenTarget::Create(64, 64);
    engine::TextureCache textures(target->renderer());
    const engine::SpriteSheet& sky = engine::SpriteLibrary::Global().Get("bg_sky");
    engine::CachedTexture* t = textures.Get(sky.imagePath, 1280, 720);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->opaque);
}

// A background kept without its empty rows: the texture holds only the rows with something in them, and says
// where in the picture they start.
TEST(BackgroundTextures, KeepOnlyTheRowsThatHoldSomething) {
    auto target = engine::OffscreenTarget::Create(64, 64);
    ASSERT_NE(target, nullptr);
    engine::TextureCache textures(target->renderer());
    const std::string hills = PLATFORMER_FIXTURES "/sprites/fixture_hills.svg";  // empty above row 60
    engine::CachedTexture* whole = textures.Get(hills, 320, 180);
    engine::CachedTexture* rows = textures.Get(hills, 320, 180, engine::TextureCache::Rows::Visible);
    ASSERT_NE(whole, nullptr);
    ASSERT_NE(rows, nullptr);
    // The same path and size with a different Rows mode must give a separate entry, or the
    // comparisons below would check one texture against itself.
    ASSERT_NE(whole, rows);
    auto textureHeight = [](const engine::CachedTexture* t) {
        int w = 0, h = 0;
        // The size is asked of SDL because the entry's own height is the picture's, not the
        // texture's.
        SDL_QueryTexture(t->texture, nullptr, nullptr, &w, &h);
        return h;
    };
    EXPECT_EQ(whole->firstRow, 0);
    EXPECT_EQ(textureHeight(whole), 180);
    EXPECT_EQ(rows->firstRow, 60);
    // 180 rows less the 60 empty ones.
    EXPECT_EQ(textureHeight(rows), 120);
    EXPECT_EQ(rows->height, 180) << "the picture's own size is still the one asked for";
    // Dropping rows must not shift these two values by 60: they agree with those of the untrimmed
    // entry.
    EXPECT_EQ(rows->visibleTop, whole->visibleTop);
    EXPECT_EQ(rows->opaqueFrom, whole->opaqueFrom);
}

}  // namespace
