/*
 * Tests how the engine turns strings into textured quads from glyph atlases. An atlas is
 * rasterised once for each face and size on first use. It holds a Glyph for each code 0-255, with
 * its pixel size, bearings, advance and place in the atlas as 0-1 coordinates. PrintText lays one
 * quad of six vertices for each drawn character and sends a whole string in one draw, while
 * MeasureText adds advances. Further tests compare atlas pixels with FreeType's own rendering and
 * check GlyphCoverage, which turns FreeType bitmap formats into one coverage byte per pixel.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "GraphicsTestSupport.h"

namespace zubo {
namespace {

using graphics_test::LogRecorder;
using graphics_test::NullEngine;

// Clears earlier records first, then prints in red within a 2000 by 2000 area. Returns the
// vertices of the only draw, or none when nothing was drawn.
std::vector<platform::TexturedVertex> Printed(NullEngine& e, TextStyle style, const std::string& text,
                                              int x = 10, int y = 20) {
    e.device->ClearRecords();
    e.engine.PrintText(style, text, x, y, 2000, 2000, 0xFFFF0000u);
    if (e.device->draws.empty()) return {};
    EXPECT_EQ(e.device->draws.size(), 1u);  // one call a string
    return e.device->draws[0].textured;
}

// Compares exactly, field by field, because identical input must give identical floats.
bool SameVertices(const std::vector<platform::TexturedVertex>& a,
                  const std::vector<platform::TexturedVertex>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].u != b[i].u || a[i].v != b[i].v ||
            a[i].colour != b[i].colour)
            return false;
    return true;
}

TEST(Text, EachFaceAndSizeIsRasterisedOnce) {
    NullEngine e;
    EXPECT_EQ(e.engine.Printer().AtlasBuilds(), 0);
    // Two strings in the same face and size build one atlas; a new face or a new size each builds
    // another.
    Printed(e, TextStyle::Regular14, "Zubo");
    Printed(e, TextStyle::Regular14, "again");
    EXPECT_EQ(e.engine.Printer().AtlasBuilds(), 1);
    Printed(e, TextStyle::Bold14, "Zubo");   // the other face
    Printed(e, TextStyle::Regular16, "Zubo");  // another size
    EXPECT_EQ(e.engine.Printer().AtlasBuilds(), 3);

    const GlyphAtlas* atlas = e.engine.Printer().Atlas(0, 14);
    ASSERT_NE(atlas, nullptr);
    ASSERT_NE(atlas->texture, nullptr);
    // A 14-pixel atlas is 16 cells of 14 pixels on a side, 224 by 224, so a glyph's width in
    // texture coordinates is its pixel width over 224.
    EXPECT_EQ(atlas->texture->Width(), 16 * 14);
    EXPECT_EQ(atlas->texture->Height(), 16 * 14);
    const Glyph& z = atlas->glyphs['Z'];
    EXPECT_GT(z.width, 0);
    EXPECT_GT(z.advance, 0);
    EXPECT_GE(z.left, 0.0f);
    EXPECT_LE(z.bottom, 1.0f);
    EXPECT_NEAR(z.right - z.left, z.width / (16.0f * 14), 1e-6);
}

TEST(Text, CharactersBecomeQuadsOnTheBaseline) {
    NullEngine e;
    const auto v = Printed(e, TextStyle::Regular16, "AB", 10, 20);
    // Two characters give two quads of six vertices. Vertex 0 is the top-left corner, vertex 2 the
    // bottom-right, and vertex 6 starts B.
    ASSERT_EQ(v.size(), 12u);
    const GlyphAtlas* atlas = e.engine.Printer().Atlas(0, 16);
    const Glyph& a = atlas->glyphs['A'];
    // The first quad: left bearing from the pen, top bearing above the baseline y + size.
    EXPECT_FLOAT_EQ(v[0].x, 10 + a.bearingX);
    // The baseline sits at y + size, here 20 + 16 = 36, and the glyph top is its bearing above
    // that.
    EXPECT_FLOAT_EQ(v[0].y, 20 + 16 - a.bearingY);
    EXPECT_FLOAT_EQ(v[2].x, 10 + a.bearingX + a.width);
    EXPECT_FLOAT_EQ(v[2].y, 20 + 16 - a.bearingY + a.height);
    EXPECT_FLOAT_EQ(v[0].u, a.left);
    EXPECT_FLOAT_EQ(v[2].v, a.bottom);
    EXPECT_EQ(v[0].colour, 0xFFFF0000u);
    // The pen moved on by A's advance.
    EXPECT_FLOAT_EQ(v[6].x, 10 + a.advance + atlas->glyphs['B'].bearingX);
    EXPECT_FLOAT_EQ(e.engine.MeasureText(TextStyle::Regular16, "AB"),
                    a.advance + atlas->glyphs['B'].advance);
}

TEST(Text, ALineFeedAndBackslashNBothStartANewLine) {
    NullEngine e;
    const auto feed = Printed(e, TextStyle::Regular12, "ab\ncd");
    // The C++ text here has a backslash followed by n, which must print exactly like the real line
    // feed above.
    const auto escaped = Printed(e, TextStyle::Regular12, "ab\\ncd");
    ASSERT_FALSE(feed.empty());
    EXPECT_TRUE(SameVertices(feed, escaped));
    const auto one = Printed(e, TextStyle::Regular12, "cd");
    // Four letters give 24 vertices. The second line's quads start at vertex 12 and sit one size,
    // 12 pixels, below where cd alone is drawn.
    ASSERT_EQ(feed.size(), 4 * 6u);
    // The second line is the first-line text one size lower.
    for (std::size_t i = 0; i < one.size(); ++i) {
        EXPECT_FLOAT_EQ(feed[12 + i].x, one[i].x);
        EXPECT_FLOAT_EQ(feed[12 + i].y, one[i].y + 12);
    }
    // A string of several lines measures as its widest line.
    EXPECT_FLOAT_EQ(e.engine.MeasureText(TextStyle::Regular12, "ab\ncd"),
                    std::max(e.engine.MeasureText(TextStyle::Regular12, "ab"),
                             e.engine.MeasureText(TextStyle::Regular12, "cd")));
}

TEST(Text, EmptyTextDrawsNothing) {
    NullEngine e;
    EXPECT_TRUE(Printed(e, TextStyle::Bold38, "").empty());
    // An empty string draws nothing and does not even build the Bold38 atlas.
    EXPECT_EQ(e.engine.Printer().AtlasBuilds(), 0);
}

TEST(Text, TextUsesTheDefaultShaderAndTheAtlas) {
    NullEngine e;
    Printed(e, TextStyle::Bold38, "Hi");
    ASSERT_EQ(e.device->draws.size(), 1u);
    const auto& draw = e.device->draws[0];
    EXPECT_EQ(draw.primitive, platform::Primitive::TriangleList);
    EXPECT_EQ(draw.program, e.ProgramOf(ShaderRole::Default));
    // Bold styles use face 1, so Bold38 draws from the face 1 atlas at size 38.
    EXPECT_EQ(draw.textures[0], e.engine.Printer().Atlas(1, 38)->texture->Id());
}

TEST(Text, MissingFontsAreLoggedAndPrintNothing) {
    LogRecorder log;
    // The fixture directory has no fonts, so both faces fail while the engine is built; the
    // recorder is started first to catch that.
    NullEngine e(std::string(ZUBO_FIXTURES_DIR) + "/graphics/");
    EXPECT_TRUE(log.Contains("Warning: Cannot load font DATA:Fonts/komika.ttf"));
    EXPECT_TRUE(log.Contains("Warning: Cannot load font DATA:Fonts/komika bold.TTF"));
    EXPECT_TRUE(Printed(e, TextStyle::Regular14, "Zubo").empty());
    // With no font, printing draws nothing and every width is 0.
    EXPECT_FLOAT_EQ(e.engine.MeasureText(TextStyle::Regular14, "Zubo"), 0.0f);
}

// A glyph's rectangle in atlas pixels.
struct PixelRect {
    // right and bottom lie one past the last pixel, so right - left is the width.
    int left, top, right, bottom;
};

// Scales the glyph's 0-1 atlas coordinates by the atlas size and rounds to the nearest pixel.
PixelRect InPixels(const Glyph& g, int width, int height) {
    return {static_cast<int>(std::lround(g.left * width)), static_cast<int>(std::lround(g.top * height)),
            static_cast<int>(std::lround(g.right * width)), static_cast<int>(std::lround(g.bottom * height))};
}

TEST(Text, GlyphsKeepEmptyPixelsAroundThemAndStayInsideTheAtlas) {
    NullEngine e;
    // Small sizes need more than 16 sizes of height once glyphs are apart.
    for (int face = 0; face < 2; ++face)
        for (int size : {3, 5, 14, 38}) {
            const GlyphAtlas* atlas = e.engine.Printer().Atlas(face, size);
            ASSERT_NE(atlas, nullptr);
            ASSERT_NE(atlas->texture, nullptr);
            const int W = atlas->texture->Width(), H = atlas->texture->Height();
            EXPECT_EQ(W, 16 * size);
            // Width is fixed at 16 cells of the size; height may grow when the padded glyphs do
            // not fit.
            EXPECT_GE(H, 16 * size);
            std::vector<PixelRect> rects;
            for (int c = 0; c < 256; ++c) {
                const Glyph& g = atlas->glyphs[c];
                // Glyphs with no pixels take no space in the atlas and are skipped.
                if (g.width == 0 || g.height == 0) continue;
                const PixelRect r = InPixels(g, W, H);
                EXPECT_EQ(r.right - r.left, g.width) << c << " at " << size;
                EXPECT_EQ(r.bottom - r.top, g.height) << c << " at " << size;
                EXPECT_GE(r.left, kGlyphPadding) << c << " at " << size;
                EXPECT_GE(r.top, kGlyphPadding) << c << " at " << size;
                EXPECT_LE(r.right, W - kGlyphPadding) << c << " at " << size;
                EXPECT_LE(r.bottom, H - kGlyphPadding) << c << " at " << size;
                bool shared = false;  // codes that show the same glyph share its pixels
                for (const PixelRect& o : rects)
                    shared |= o.left == r.left && o.top == r.top && o.right == r.right && o.bottom == r.bottom;
                if (!shared) rects.push_back(r);
            }
            EXPECT_GT(rects.size(), 150u) << size;
            for (std::size_t i = 0; i < rects.size(); ++i)
                for (std::size_t j = i + 1; j < rects.size(); ++j) {
                    const PixelRect& a = rects[i];
                    const PixelRect& b = rects[j];
                    // Two rectangles are apart when, on either axis, one ends at least
                    // kGlyphPadding pixels before the other starts.
                    const bool apart = a.right + kGlyphPadding <= b.left || b.right + kGlyphPadding <= a.left ||
                                       a.bottom + kGlyphPadding <= b.top || b.bottom + kGlyphPadding <= a.top;
                    EXPECT_TRUE(apart) << "glyph rectangles " << i << " and " << j << " at size " << size;
                }
        }
    // The smallest size did not fit in 16 sizes of height: its atlas grew.
    EXPECT_GT(e.engine.Printer().Atlas(0, 3)->texture->Height(), 16 * 3);
}

TEST(Text, EveryGlyphOfAGrownAtlasShowsItsOwnPicture) {
    NullEngine e;
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face = nullptr;
    const std::string font = std::string(graphics_test::GameData()) + "Fonts/komika.ttf";
    ASSERT_EQ(FT_New_Face(library, font.c_str(), 0, &face), 0) << font;
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    for (int size : {3, 5, 16}) {
        const GlyphAtlas* atlas = e.engine.Printer().Atlas(0, size);
        ASSERT_NE(atlas, nullptr);
        const int W = atlas->texture->Width(), H = atlas->texture->Height();
        const std::vector<std::uint32_t> pixels = atlas->texture->ReadPixels();
        // FreeType sizes in 64ths of a point, so size * 64 at 72 dpi gives an em of size pixels,
        // matching the atlas.
        FT_Set_Char_Size(face, 0, size * 64, 72, 72);
        int compared = 0;
        for (int c = 33; c < 256; ++c) {
            if (c >= 127 && c < 161) continue;  // control codes and the Windows-only ones
            ASSERT_EQ(FT_Load_Char(face, static_cast<FT_ULong>(c), FT_LOAD_RENDER), 0) << c;
            const FT_Bitmap& bm = face->glyph->bitmap;
            const Glyph& g = atlas->glyphs[c];
            ASSERT_EQ(g.width, static_cast<int>(bm.width)) << c;
            ASSERT_EQ(g.height, static_cast<int>(bm.rows)) << c;
            const PixelRect r = InPixels(g, W, H);
            // Compared with one pixel of the padding around it, which is empty.
            for (int y = -1; y <= g.height; ++y)
                for (int x = -1; x <= g.width; ++x) {
                    const bool inside = x >= 0 && y >= 0 && x < g.width && y < g.height;
                    const int expected = inside ? bm.buffer[y * bm.pitch + x] : 0;
                    // The atlas keeps coverage in the top byte of each pixel. A 4-bit step is 255
                    // / 15 = 17, so half a step is 8.5 and a tolerance of 9 covers it.
                    const int alpha = static_cast<int>(pixels[(r.top + y) * W + r.left + x] >> 24);
                    // Stored with 4 bits of alpha: within half a step.
                    ASSERT_NEAR(alpha, expected, 9) << "code " << c << " size " << size << " at " << x << ", " << y;
                }
            ++compared;
        }
        EXPECT_GT(compared, 150) << size;
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

// Each case gives a raw bitmap with its width, row count, pitch in bytes, pixel mode and number of
// grey levels, and expects one byte per pixel, top row first. A negative pitch means the buffer
// holds the bottom row first, so the reversed buffers must give the same result.
TEST(Text, RenderedGlyphsBecomeCoverageRowsTopFirst) {
    // Rows of a 10-pixel-wide one-bit glyph, 2 bytes each; stored bottom
    // row first when the pitch is negative.
    const std::uint8_t monoDown[] = {0xA0, 0x40, 0xFF, 0xC0};
    const std::uint8_t monoUp[] = {0xFF, 0xC0, 0xA0, 0x40};
    const std::vector<std::uint8_t> mono = {255, 0, 255, 0, 0, 0, 0, 0, 0, 255,
                                            255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    // Three grey pixels a row in rows of 4 bytes.
    const std::uint8_t gray[] = {0, 128, 255, 7, 64, 32, 16, 7};
    const std::uint8_t grayUp[] = {64, 32, 16, 7, 0, 128, 255, 7};
    const std::uint8_t gray4[] = {0x0F, 0xF0, 0x80, 0x00};
    const std::uint8_t gray2[] = {0x1B};
    const std::uint8_t bgra[] = {1, 2, 3, 40, 5, 6, 7, 200};
    struct Case {
        const char* name;
        const std::uint8_t* buffer;
        int width, rows, pitch;
        GlyphPixelMode mode;
        int grays;
        std::vector<std::uint8_t> expected;
    };
    // Levels are scaled so the top one reaches 255: two-bit values give 0, 85, 170 and 255, and a
    // 4-bit 8 gives 136. Colour glyphs give their alpha bytes, 40 and 200. An unknown mode gives
    // zeros for every pixel, and zero width gives nothing.
    const Case cases[] = {
        {"one bit, rows down", monoDown, 10, 2, 2, GlyphPixelMode::Mono, 2, mono},
        {"one bit, rows up", monoUp, 10, 2, -2, GlyphPixelMode::Mono, 2, mono},
        {"8 bits in padded rows", gray, 3, 2, 4, GlyphPixelMode::Gray, 256, {0, 128, 255, 64, 32, 16}},
        {"8 bits, rows up", grayUp, 3, 2, -4, GlyphPixelMode::Gray, 256, {0, 128, 255, 64, 32, 16}},
        {"8 bits of 16 levels", gray, 3, 1, 4, GlyphPixelMode::Gray, 16, {0, 255, 255}},
        {"4 bits", gray4, 3, 2, 2, GlyphPixelMode::Gray4, 16, {0, 255, 255, 136, 0, 0}},
        {"2 bits", gray2, 4, 1, 1, GlyphPixelMode::Gray2, 4, {0, 85, 170, 255}},
        {"colour glyphs give their alpha", bgra, 2, 1, 8, GlyphPixelMode::Bgra, 256, {40, 200}},
        {"unknown kinds are empty", gray, 3, 2, 4, GlyphPixelMode::Other, 256, {0, 0, 0, 0, 0, 0}},
        {"nothing", gray, 0, 0, 0, GlyphPixelMode::Gray, 256, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GlyphCoverage(c.buffer, c.width, c.rows, c.pitch, c.mode, c.grays), c.expected) << c.name;
}

}  // namespace
}  // namespace zubo
