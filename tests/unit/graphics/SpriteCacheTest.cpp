// Sharing sprites by name, private handle sprites, purging, and what a
// missing or broken image falls back to.

#include <gtest/gtest.h>

#include <cstdio>

#include "GraphicsTestSupport.h"

namespace zubo {
namespace {

using graphics_test::Fixture;
using graphics_test::LogRecorder;
using graphics_test::NullEngine;

// Reads a fixture into memory. A failed read is reported as a non-fatal failure, and the vector is
// returned as ReadGraphicsFile left it.
std::vector<std::uint8_t> Bytes(const std::string& file) {
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(ReadGraphicsFile(file, bytes)) << file;
    return bytes;
}

// Loading by the same name returns the same shared sprite. NamedCount counts distinct names, here
// two.
TEST(SpriteCache, EqualNamesShareOneSprite) {
    NullEngine e;
    auto a = e.Cache().LoadSprite(Fixture("ell8.tga"));
    auto b = e.Cache().LoadSprite(Fixture("ell8.tga"));
    auto c = e.Cache().LoadSprite(Fixture("ell8_flop.tga"));
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(e.Cache().Find(Fixture("ell8.tga")), a);
    EXPECT_EQ(e.Cache().Find("never loaded"), nullptr);
    EXPECT_EQ(e.Cache().NamedCount(), 2u);
}

// Purge removes named sprites that nothing outside the cache holds. kept is held by this test and
// survives. The flop sprite is reached only through a raw pointer, so it goes and takes its one
// texture with it; loading it again makes a new texture and brings the count back.
TEST(SpriteCache, PurgeDropsWhatOnlyTheCacheHolds) {
    NullEngine e;
    auto kept = e.Cache().LoadSprite(Fixture("ell8.tga"));
    const Sprite* dropped = e.Cache().LoadSprite(Fixture("ell8_flop.tga")).get();
    const std::size_t texturesBefore = e.device->TextureCount();
    e.Cache().Purge();
    EXPECT_EQ(e.Cache().NamedCount(), 1u);
    EXPECT_EQ(e.Cache().Find(Fixture("ell8.tga")), kept);
    EXPECT_EQ(e.Cache().Find(Fixture("ell8_flop.tga")), nullptr);
    EXPECT_EQ(e.device->TextureCount(), texturesBefore - 1);  // its texture went with it
    auto again = e.Cache().LoadSprite(Fixture("ell8_flop.tga"));
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(e.device->TextureCount(), texturesBefore);
    (void)dropped;
}

TEST(SpriteCache, HandleSpritesArePrivateCopies) {
    NullEngine e;
    auto shared = e.Cache().LoadSprite(Fixture("ell8.tga"));
    // Handles count from 1. Each handle sprite gets its own sprite and texture, even for a file
    // that is already shared by name.
    const std::uint32_t first = e.Cache().MakeHandleSprite(Fixture("ell8.tga"));
    const std::uint32_t second = e.Cache().MakeHandleSprite(Fixture("ell8.tga"));
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(second, 2u);
    auto copy = e.Cache().FindHandleSprite(first);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, shared);
    EXPECT_NE(copy->GetTexture(), shared->GetTexture());
    EXPECT_NE(e.Cache().FindHandleSprite(second), copy);
    // 0 is not a handle, so this removal must change nothing before the real one.
    e.Cache().RemoveHandleSprite(0);
    e.Cache().RemoveHandleSprite(first);
    EXPECT_EQ(e.Cache().FindHandleSprite(first), nullptr);
    EXPECT_NE(e.Cache().FindHandleSprite(second), nullptr);
    // Removing the name drops only the cache's entry; the test's shared_ptr keeps that sprite
    // alive.
    e.Cache().RemoveNamedSprite(Fixture("ell8.tga"));
    EXPECT_EQ(e.Cache().Find(Fixture("ell8.tga")), nullptr);
}

TEST(SpriteCache, HandleSpritesOfOneFileAreCopiedInMemoryAndEditedApart) {
    NullEngine e;
    // A scratch copy of the picture that is gone after the first handle:
    // the second copy must not need the file again.
    const std::string scratch = testing::TempDir() + "zubo_handle_source.tga";
    {
        const auto bytes = Bytes(Fixture("quadrants64.tga"));
        FILE* out = std::fopen(scratch.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
    }
    LogRecorder log;
    auto first = e.Cache().FindHandleSprite(e.Cache().MakeHandleSprite(scratch));
    // The file is deleted before the second handle is made, so the second copy can only come from
    // what the first load kept in memory; no fallback warning may appear.
    std::remove(scratch.c_str());
    auto second = e.Cache().FindHandleSprite(e.Cache().MakeHandleSprite(scratch));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(log.Contains("loading default"));
    EXPECT_EQ(second->SourceWidth(), 64u);
    EXPECT_EQ(second->GetTexture()->ReadPixels(), first->GetTexture()->ReadPixels());
    // An edit of one copy leaves the other as it was.
    e.engine.ClearDisc(first->GetTexture(), 32, 32, 8, 0);
    EXPECT_EQ(first->GetTexture()->ReadPixels()[32 * 64 + 32], 0u);
    EXPECT_NE(second->GetTexture()->ReadPixels()[32 * 64 + 32], 0u);
}

TEST(SpriteCache, MissingAndBrokenFilesFallBackToTheDefaultImage) {
    NullEngine e;
    // The default image is loaded once up front, so the pixels of each fallback can be compared
    // with it.
    auto fallback = e.Cache().LoadSprite(Sprite::kDefaultImage);
    const char* files[] = {"no such file.tga", "truncated.tga", "garbage.png", "empty.tga",
                           "zero.tga", "huge.tga", "truncated_dxt1.dds"};
    for (const char* file : files) {
        LogRecorder log;
        auto sprite = e.Cache().LoadSprite(Fixture(file));
        ASSERT_NE(sprite->GetTexture(), nullptr) << file;
        // Each failure logs exactly one warning naming the file. The result is the 64-wide default
        // picture, never a null texture.
        EXPECT_EQ(log.texts, std::vector<std::string>{"Warning: Error loading texture: " +
                                                      Fixture(file) + ", loading default!"});
        EXPECT_EQ(sprite->SourceWidth(), 64u) << file;
        EXPECT_EQ(sprite->GetTexture()->ReadPixels(), fallback->GetTexture()->ReadPixels()) << file;
    }
}

TEST(SpriteCache, ImagesLargerThanTheDriverAllowsFallBack) {
    auto device = std::make_shared<platform::NullGraphicsDevice>();
    // With a 64-texel limit, the 100 by 60 image is too wide once padded, so the sprite falls back
    // to the 64-wide default.
    device->maxTextureSize = 64;
    NullEngine e(graphics_test::GameData(), device);
    LogRecorder log;
    auto wide = e.Cache().LoadSprite(Fixture("rect100x60.png"));  // 128 once padded
    EXPECT_TRUE(log.Contains("Error loading texture: " + Fixture("rect100x60.png")));
    EXPECT_EQ(wide->TextureWidth(), 64);
}

TEST(SpriteCache, LogicalNamesAreResolvedThroughTheAliases) {
    // The engine's data root here is the fixture directory, so DATA:rect100x60.png loads the real
    // 100-wide file and nothing is logged.
    NullEngine e(std::string(ZUBO_FIXTURES_DIR) + "/graphics/");
    LogRecorder log;
    auto sprite = e.Cache().LoadSprite("DATA:rect100x60.png");
    EXPECT_EQ(sprite->SourceWidth(), 100u);
    EXPECT_TRUE(log.texts.empty());
}

TEST(SpriteCache, AMissingDefaultImageIsFatal) {
    // The death test runs in a child process. With a data root that does not exist, the requested
    // image fails and then the default fails. The child logs both lines in this order and exits
    // with the fatal code.
    EXPECT_EXIT(
        {
            NullEngine e("/nonexistent/zubo/");
            e.Cache().LoadSprite("DATA:Images/gone.tga");
        },
        ::testing::ExitedWithCode(Log::kFatalExitCode),
        "Error loading texture: DATA:Images/gone.tga, loading default!\nFatal: error loading default "
        "texture!");
}

TEST(SpriteCache, SpritesFromMemoryReportTheirFailureAndFallBack) {
    NullEngine e;
    const std::vector<std::uint8_t> garbage = Bytes(Fixture("garbage.png"));
    LogRecorder log;
    // A null normal map with size 0 means none. Undecodable bytes log the decoder's reason, then
    // the fallback notice, and the sprite pivots on the centre of the 64-wide default, x 32.
    auto sprite = e.Cache().MakeSprite("frame 1", garbage.data(), garbage.size(), nullptr, 0);
    EXPECT_EQ(log.texts, (std::vector<std::string>{"Warning: Error loading texture: invalid call or data",
                                                   "Warning: Error loading texture, loading default!"}));
    EXPECT_EQ(sprite->TextureWidth(), 64);
    EXPECT_FLOAT_EQ(sprite->Pivot().x, 32);
}

TEST(SpriteCache, SpritesFromMemoryAreKeyedAndPivotOnTheTexture) {
    NullEngine e;
    const std::vector<std::uint8_t> rect = Bytes(Fixture("rect100x60.png"));
    const std::vector<std::uint8_t> ell = Bytes(Fixture("ell8.tga"));
    auto a = e.Cache().MakeSprite("anim/frame", rect.data(), rect.size(), nullptr, 0);
    auto b = e.Cache().MakeSprite("anim/frame", ell.data(), ell.size(), nullptr, 0);
    // A second MakeSprite with a key already in use returns the sprite made first.
    EXPECT_EQ(a, b);
    EXPECT_EQ(e.Cache().Find("anim/frame"), a);
    EXPECT_FLOAT_EQ(a->Pivot().x, 64);  // half the padded texture, not of the source
    // The 100 by 60 source pads to 128 by 64, so the pivot is (64, 32).
    EXPECT_FLOAT_EQ(a->Pivot().y, 32);
    EXPECT_EQ(a->NormalMap(), nullptr);
}

TEST(SpriteCache, ABrokenNormalMapIsLeftOut) {
    NullEngine e;
    const std::vector<std::uint8_t> image = Bytes(Fixture("ell8.tga"));
    const std::vector<std::uint8_t> broken = Bytes(Fixture("truncated.tga"));
    LogRecorder log;
    auto sprite = e.Cache().MakeSprite("lit", image.data(), image.size(), broken.data(), broken.size());
    EXPECT_NE(sprite->GetTexture(), nullptr);
    // The relief is decoded when first asked for, once.
    EXPECT_TRUE(log.texts.empty());
    // The first call tries the broken relief and logs once; the second returns null again without
    // another warning.
    EXPECT_EQ(sprite->NormalMap(), nullptr);
    EXPECT_EQ(sprite->NormalMap(), nullptr);
    EXPECT_EQ(log.texts, std::vector<std::string>{"Warning: Error loading normalmap -- none used!"});
}

TEST(SpriteCache, ANormalMapIsMadeOnlyWhenFirstAskedFor) {
    auto device = std::make_shared<platform::NullGraphicsDevice>();
    NullEngine e(graphics_test::GameData(), device);
    const std::vector<std::uint8_t> image = Bytes(Fixture("ell8.tga"));
    const std::vector<std::uint8_t> relief = Bytes(Fixture("flat_normal4.tga"));
    auto sprite = e.Cache().MakeSprite("lit", image.data(), image.size(), relief.data(), relief.size());
    const std::size_t textures = device->TextureCount();
    // Asking for the normal map creates exactly one texture, and asking again returns the same one
    // without creating more.
    const Texture* normalMap = sprite->NormalMap();
    ASSERT_NE(normalMap, nullptr);
    EXPECT_EQ(device->TextureCount(), textures + 1);
    EXPECT_EQ(sprite->NormalMap(), normalMap);
    EXPECT_EQ(device->TextureCount(), textures + 1);
}

TEST(SpriteCache, DeviceOutOfMemoryIsToldApart) {
    auto device = std::make_shared<platform::NullGraphicsDevice>();
    NullEngine e(graphics_test::GameData(), device);
    const std::vector<std::uint8_t> image = Bytes(Fixture("ell8.tga"));
    int creates = 0;
    device->failWith = [&creates](const std::string& op) {
        // The first texture of the frame fails; the default image loads.
        return op == "CreateTexture" && ++creates == 1 ? platform::kDeviceOutOfVideoMemory
                                                       : platform::kDeviceOk;
    };
    LogRecorder log;
    e.Cache().MakeSprite("frame", image.data(), image.size(), nullptr, 0);
    // The warning names the device's reason before the fallback notice.
    EXPECT_TRUE(log.Contains("Warning: Error loading texture: out of video memory"));
    EXPECT_TRUE(log.Contains("Warning: Error loading texture, loading default!"));
}

TEST(SpriteCache, ASpriteThatOutlivesTheEngineLeavesTheDeviceToIt) {
    std::shared_ptr<Sprite> kept;
    std::shared_ptr<Sprite> frame;
    // A weak pointer, so the test does not keep the device alive past the engine.
    std::weak_ptr<platform::NullGraphicsDevice> device;
    {
        NullEngine e;
        device = e.device;
        kept = e.Cache().LoadSprite(Fixture("quadrants64.tga"));
        const auto bytes = Bytes(Fixture("ell8.tga"));
        frame = e.Cache().MakeSprite("frame", bytes.data(), bytes.size(), nullptr, 0);
    }
    // The device went with the engine, though the sprites still live.
    EXPECT_TRUE(device.expired());
    ASSERT_NE(kept->GetTexture(), nullptr);
    EXPECT_EQ(kept->TextureWidth(), 64);
    // Even with the device gone, the kept sprite still reports its 64-wide texture and can build a
    // 64-wide collision mask from it.
    kept->BuildCollisionMask();
    ASSERT_NE(kept->GetCollisionMask(), nullptr);
    EXPECT_EQ(kept->GetCollisionMask()->Width(), 64u);
    // Loading without a device is refused with a warning, never a crash or a fatal error.
    LogRecorder log;
    frame->LoadFromFile(Fixture("ell8_flop.tga"));
    const auto bytes = Bytes(Fixture("ell8.tga"));
    frame->MakeFromMemory(bytes.data(), bytes.size());
    EXPECT_TRUE(log.Contains("Warning: Error loading texture: " + Fixture("ell8_flop.tga") +
                             ", the graphics engine has stopped"));
    EXPECT_EQ(frame->TextureWidth(), 8);  // the old picture stays
    // Releasing both sprites last, after the engine and its device are gone, must not crash.
    kept.reset();
    frame.reset();
}

}  // namespace
}  // namespace zubo
