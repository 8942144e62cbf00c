// Images to textures: decoding, the power-of-two layout, DXT3 where the
// device takes it, read-back of pictures that keep their pixels, collision
// masks and the disc-clearing pixel edit.

#include <gtest/gtest.h>

#include <cstdlib>

#include "GraphicsTestSupport.h"
#include "graphics/PixelEdit.h"

namespace zubo {
namespace {

using graphics_test::Fixture;
using graphics_test::NullEngine;

// Takes the top byte of an ARGB word, so 0xFF3366CC gives 255.
std::uint32_t Alpha(std::uint32_t argb) { return argb >> 24; }

// A mask as rows of '#' (set) and '.' (clear).
std::vector<std::string> Rows(const CollisionMask& mask) {
    // Builds one string per mask row, with y outer and x inner, so rows[y][x] mirrors Get(x, y)
    // and a whole mask compares as a vector.
    std::vector<std::string> rows;
    for (std::uint32_t y = 0; y < mask.Height(); ++y) {
        std::string row;
        for (std::uint32_t x = 0; x < mask.Width(); ++x) row += mask.Get(x, y) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

// A private copy of a picture file, which keeps its pixels for read-back.
std::shared_ptr<Sprite> Editable(NullEngine& e, const std::string& file) {
    return e.Cache().FindHandleSprite(e.Cache().MakeHandleSprite(Fixture(file)));
}

TEST(Texture, ImagesAreLaidOutAtPowersOfTwoButTheDeviceHoldsTheirOwnSize) {
    NullEngine e;
    // The 100×60 picture rounds up to 128×64 for the layout. The pivot is half the source size
    // (50, 30), not half the texture size.
    auto sprite = e.Cache().LoadSprite(Fixture("rect100x60.png"));
    EXPECT_EQ(sprite->TextureWidth(), 128);
    EXPECT_EQ(sprite->TextureHeight(), 64);
    EXPECT_EQ(sprite->SourceWidth(), 100u);
    EXPECT_EQ(sprite->SourceHeight(), 60u);
    EXPECT_EQ(sprite->SourceInfo().fileFormat, static_cast<std::uint32_t>(ImageFileFormat::Png));
    EXPECT_FLOAT_EQ(sprite->Pivot().x, 50);
    EXPECT_FLOAT_EQ(sprite->Pivot().y, 30);
    // A device that takes compressed textures gets DXT3 blocks of the
    // picture alone, and the game keeps no copy of its pixels.
    const auto* record = e.device->Texture(sprite->GetTexture()->Id());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->format, platform::TextureData::Dxt3);
    EXPECT_EQ(record->width, 100);
    EXPECT_EQ(record->height, 60);
    // DXT3 stores each 4×4 block in 16 bytes: 100/4 × 60/4 = 25 × 15 = 375 blocks, or 6000 bytes.
    EXPECT_EQ(record->data.size(), 100u / 4 * 60 / 4 * 16);
    EXPECT_TRUE(sprite->GetTexture()->ReadPixels().empty());

    // Read back, a copy that keeps its pixels shows the layout.
    const std::vector<std::uint32_t> pixels = Editable(e, "rect100x60.png")->GetTexture()->ReadPixels();
    // Read-back uses the 128-wide layout, so the index is y × 128 + x. The last source pixel (99,
    // 59) is index 7651, and everything right of x 99 or below y 59 is padding.
    ASSERT_EQ(pixels.size(), 128u * 64u);
    EXPECT_EQ(pixels[59 * 128 + 99], 0xFF3366CCu);
    EXPECT_EQ(pixels[0 * 128 + 100], 0u);   // right of the image: transparent black
    EXPECT_EQ(pixels[60 * 128 + 0], 0u);    // below it
    EXPECT_EQ(pixels[63 * 128 + 127], 0u);
}

TEST(Texture, DxtThreeAlphaComesBackInSteps) {
    NullEngine e;
    const std::vector<std::uint32_t> pixels = Editable(e, "alpha16x4.tga")->GetTexture()->ReadPixels();
    ASSERT_FALSE(pixels.empty());
    // Source alphas 0 17 100 102 103 110 111 112 118 119 120 136 200 238 254 255.
    const std::uint32_t expected[16] = {0, 17, 102, 102, 102, 102, 119, 119,
                                        119, 119, 119, 136, 204, 238, 255, 255};
    // DXT3 keeps 4 bits of alpha, so each value read back is a multiple of 17 nearest the source.
    // 100 / 17 ≈ 5.9 gives 102, 111 / 17 ≈ 6.5 gives 119, and 200 gives 204.
    for (int x = 0; x < 16; ++x) {
        EXPECT_EQ(Alpha(pixels[x]), expected[x]) << "column " << x;
        EXPECT_EQ(Alpha(pixels[x]) % 17, 0u);
    }
    // Solid from 112 of the read-back: in practice from a source alpha of
    // 111, for the mask made from the decoded picture as for the copy's.
    for (const auto& sprite : {e.Cache().LoadSprite(Fixture("alpha16x4.tga")), Editable(e, "alpha16x4.tga")}) {
        sprite->BuildCollisionMask();
        // Columns 0–5 (source alphas up to 110) are clear and column 6 (111) on are set. So the
        // decoded picture and the quantised copy draw the line at the same column.
        EXPECT_EQ(Rows(*sprite->GetCollisionMask())[0], "......##########");
    }
}

TEST(Texture, MasksFromTheDecodedPictureMatchThoseOfItsDxtThreeBlocks) {
    // Every alpha value, once through the mask of the decoded picture and
    // once through DXT3's blocks read back.
    RgbaImage image(256, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 256; ++x) image.At(x, y)[3] = static_cast<std::uint8_t>(x);
    CollisionMask fromImage;
    fromImage.BuildFromImage(image, 256, 4);
    const std::vector<std::uint8_t> blocks = CompressDxt3(image);
    CollisionMask fromBlocks;
    // The blocks are decompressed and turned into ARGB words, the form BuildFromPixels takes.
    const std::vector<std::uint32_t> argb = ToArgb(DecompressDxt3(blocks.data(), 256, 4));
    fromBlocks.BuildFromPixels(argb.data(), 256, 4);
    // Equal words mean every alpha value lands on the same side of the mask threshold on both
    // paths.
    EXPECT_EQ(fromImage.Words(), fromBlocks.Words());
    // Row 0, column a holds alpha a, so Dxt3Alpha must predict exactly what the blocks give back.
    for (int a = 0; a < 256; ++a)
        EXPECT_EQ(Dxt3Alpha(static_cast<std::uint8_t>(a)), argb[static_cast<std::size_t>(a)] >> 24) << "alpha " << a;
}

TEST(Texture, MasksOfTurnedAndMirroredFramesMatchTheirPictures) {
    NullEngine e;
    struct Case {
        const char* file;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"ell8.tga",
         {"##......", "##......", "##......", "##......", "##......", "##......", "########", "########"}},
        {"ell8_flop.tga",
         {"......##", "......##", "......##", "......##", "......##", "......##", "########", "########"}},
        {"ell8_rot90.tga",
         {"########", "########", "##......", "##......", "##......", "##......", "##......", "##......"}},
    };
    for (const Case& c : cases) {
        auto sprite = e.Cache().LoadSprite(Fixture(c.file));
        sprite->BuildCollisionMask();
        const CollisionMask* mask = sprite->GetCollisionMask();
        ASSERT_NE(mask, nullptr);
        EXPECT_EQ(Rows(*mask), c.rows) << c.file;
        // All three pictures are 8×8, so turning or mirroring them leaves the larger side at 8.
        EXPECT_EQ(mask->LargerSide(), 8u);
    }
}

// Bits are numbered y × width + x and packed into 32-bit words. (33, 0) is bit 33, which is word
// 1, bit 1. (1, 1) is bit 41, which is word 1, bit 9. The 80 bits need three words.
TEST(Texture, MaskBitsRunRowByRowLowBitFirst) {
    CollisionMask mask(40, 2);
    mask.Set(0, 0);
    mask.Set(33, 0);
    mask.Set(1, 1);  // bit 41
    ASSERT_EQ(mask.Words().size(), 3u);
    EXPECT_EQ(mask.Words()[0], 1u);
    EXPECT_EQ(mask.Words()[1], (1u << 1) | (1u << 9));
    EXPECT_EQ(mask.SetCount(), 3u);
}

TEST(Texture, CollisionMasksAreBuiltOnceAndCanBeDropped) {
    NullEngine e;
    auto sprite = e.Cache().LoadSprite(Fixture("ell8.tga"));
    EXPECT_EQ(sprite->GetCollisionMask(), nullptr);
    sprite->BuildCollisionMask();
    const CollisionMask* first = sprite->GetCollisionMask();
    sprite->BuildCollisionMask();
    // A second build keeps the same mask object rather than making a new one.
    EXPECT_EQ(sprite->GetCollisionMask(), first);
    // The ell is a 2-wide bar down six rows (12 pixels) plus two full rows of 8 (16 pixels).
    EXPECT_EQ(first->SetCount(), 12u + 16u);
    sprite->DropCollisionMask();
    EXPECT_EQ(sprite->GetCollisionMask(), nullptr);
}

TEST(Texture, DdsFilesAreRead) {
    NullEngine e;
    auto argb = Editable(e, "quadrants8_argb.dds");
    EXPECT_EQ(argb->SourceInfo().format, static_cast<std::uint32_t>(kFormatA8R8G8B8));
    const auto pixels = argb->GetTexture()->ReadPixels();
    ASSERT_EQ(pixels.size(), 64u);
    // One pixel is sampled inside each 4×4 quadrant, away from the borders between them.
    EXPECT_EQ(pixels[1 * 8 + 1], 0xFFFF0000u);
    EXPECT_EQ(pixels[1 * 8 + 6], 0xFF00FF00u);
    EXPECT_EQ(pixels[6 * 8 + 1], 0xFF0000FFu);
    EXPECT_EQ(pixels[6 * 8 + 6], 0xFFFFFF00u);
    auto dxt1 = Editable(e, "red4_dxt1.dds");
    EXPECT_EQ(dxt1->SourceInfo().format, static_cast<std::uint32_t>(kFormatDxt1));
    // A 4×4 DXT1 picture needs no padding, so read-back holds exactly 16 pixels.
    ASSERT_EQ(dxt1->GetTexture()->ReadPixels().size(), 16u);
    EXPECT_EQ(dxt1->GetTexture()->ReadPixels()[5], 0xFFFF0000u);
}

TEST(Texture, WithoutCompressedTexturesTheDeviceGetsThePlainPicture) {
    auto device = std::make_shared<platform::NullGraphicsDevice>();
    device->dxt3 = false;
    NullEngine e(graphics_test::GameData(), device);
    auto sprite = e.Cache().LoadSprite(Fixture("rect100x60.png"));
    const auto* record = device->Texture(sprite->GetTexture()->Id());
    ASSERT_NE(record, nullptr);
    // With dxt3 false the device gets RGBA bytes at the source size: 100 × 60 × 4 = 24000 bytes,
    // with no power-of-two padding.
    EXPECT_EQ(record->format, platform::TextureData::Rgba8);
    EXPECT_EQ(record->width, 100);
    EXPECT_EQ(record->height, 60);
    ASSERT_EQ(record->data.size(), 100u * 60u * 4u);
    // The picture's own bytes, untouched by any compression.
    const std::uint8_t* last = &record->data[(59u * 100u + 99u) * 4u];
    // The bytes run R, G, B, A, which is the same colour the ARGB read-back shows as 0xFF3366CC.
    EXPECT_EQ(last[0], 0x33);
    EXPECT_EQ(last[1], 0x66);
    EXPECT_EQ(last[2], 0xCC);
    EXPECT_EQ(last[3], 0xFF);
    auto alpha = e.Cache().LoadSprite(Fixture("alpha16x4.tga"));
    // Byte 6 × 4 + 3 is column 6's alpha, which keeps the source 111 rather than the 119 DXT3
    // gives.
    EXPECT_EQ(device->Texture(alpha->GetTexture()->Id())->data[6 * 4 + 3], 111);
}

TEST(Texture, ReadTexturePixelsCopiesNoMoreThanTheTextureHolds) {
    NullEngine e;
    auto sprite = Editable(e, "ell8.tga");
    std::vector<std::uint32_t> buffer(100, 0xDEADBEEFu);
    // The size is in bytes (400 here). The 8×8 texture fills only the first 64 words, so word 64
    // keeps its sentinel.
    e.engine.ReadTexturePixels(sprite->GetTexture(), buffer.data(), buffer.size() * 4);
    EXPECT_EQ(buffer[0], 0xFFFFFFFFu);
    // Row 0 of the ell reads "##......", so pixel 7 is clear. The bottom row is fully set, so
    // pixel 63 is white.
    EXPECT_EQ(buffer[7], 0u);
    EXPECT_EQ(buffer[63], 0xFFFFFFFFu);
    EXPECT_EQ(buffer[64], 0xDEADBEEFu);
    // A shared picture keeps no pixels: nothing is copied.
    std::vector<std::uint32_t> untouched(4, 0xDEADBEEFu);
    e.engine.ReadTexturePixels(e.Cache().LoadSprite(Fixture("ell8.tga"))->GetTexture(), untouched.data(), 16);
    EXPECT_EQ(untouched, std::vector<std::uint32_t>(4, 0xDEADBEEFu));
}

// Pictures of ARGB pixels: '.' white, 'o' cleared (0), 'B' opaque black,
// ' ' transparent white.
std::vector<std::uint32_t> Picture(const std::vector<std::string>& rows) {
    // Pixels are appended row by row, giving the row-major layout ClearDiscPixels takes.
    std::vector<std::uint32_t> out;
    for (const std::string& row : rows)
        for (char c : row)
            out.push_back(c == '.' ? 0xFFFFFFFFu : c == 'B' ? 0xFF000000u : c == ' ' ? 0x00FFFFFFu : 0u);
    return out;
}

TEST(ClearDisc, SpansFollowTheMidpointWalkWithARim) {
    struct Case {
        const char* name;
        float x, y, r;
        std::vector<std::string> before, after;
    };
    const std::vector<std::string> white5(5, "....."), white10(10, "..........");
    const Case cases[] = {
        {"radius 0 blackens one pixel", 5, 5, 0, white10,
         {"..........", "..........", "..........", "..........", "..........", ".....B....",
          "..........", "..........", "..........", ".........."}},
        {"radius 2", 5.9f, 5.2f, 2.7f, white10,
         {"..........", "..........", "..........", "....ooB...", "...ooooB..", "...ooooB..",
          "...ooooB..", "....ooB...", "..........", ".........."}},
        {"clipped at the left edge", 0, 2, 2, white5,
         {"oB...", "ooB..", "ooB..", "ooB..", "oB..."}},
        {"beyond the right edge", 7, 2, 2, white5, white5},
        {"above the top", 2, -3, 2, white5, white5},
        {"transparent pixels get no rim", 2, 2, 1, {"     ", "     ", "     ", "     ", "     "},
         {"     ", "     ", " oo  ", "     ", "     "}},
    };
    for (const Case& c : cases) {
        // The width comes from the first row's length and the height from the number of rows.
        const int w = static_cast<int>(c.before[0].size()), h = static_cast<int>(c.before.size());
        std::vector<std::uint32_t> pixels = Picture(c.before);
        // Each disc is centred at (5.9, 5.2) with radius 2.7. The cleared spans cover columns 3–6
        // on rows 4–6 and columns 4–5 on rows 3 and 7, each followed by an opaque black pixel.
        // Discs wholly outside the picture change nothing.
        ClearDiscPixels(pixels, w, h, c.x, c.y, c.r, 0u);
        EXPECT_EQ(pixels, Picture(c.after)) << c.name;
    }
}

TEST(ClearDisc, TheEngineRecompressesTheTexture) {
    NullEngine e;
    auto sprite = Editable(e, "quadrants64.tga");
    Texture* texture = sprite->GetTexture();
    // The device's bytes are copied before the edit so the later comparison sees whether the
    // device got a new upload.
    const std::vector<std::uint8_t> before = e.device->Texture(texture->Id())->data;
    e.engine.ClearDisc(texture, 32, 32, 8, 0);
    const std::vector<std::uint32_t> pixels = texture->ReadPixels();
    EXPECT_EQ(pixels[32 * 64 + 32], 0u);
    // Pixel (24, 32) is 8 left of the centre, on the disc's edge, and is cleared. Pixel (40, 32),
    // 8 to the right, gets the near-black rim.
    EXPECT_EQ(Alpha(pixels[32 * 64 + 24]), 0u);
    EXPECT_EQ(Alpha(pixels[32 * 64 + 40]), 255u);  // the rim just right of the hole
    EXPECT_LT(pixels[32 * 64 + 40] & 0xFFFFFFu, 0x202020u);
    // Pixels far from the disc keep matching their neighbours.
    EXPECT_EQ(pixels[10 * 64 + 10], pixels[10 * 64 + 11]);  // far away: untouched red
    EXPECT_NE(e.device->Texture(texture->Id())->data, before);  // the device has the edit
}

}  // namespace
}  // namespace zubo
