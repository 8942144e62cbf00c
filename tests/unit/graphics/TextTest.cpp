#include <gtest/gtest.h>

#include "GraphicsTestSupport.h"

namespace zubo {
namespace {

using graphics_test::LogRecorder;
using graphics_test::NullEngine;

std::vector<platform::TexturedVertex> Printed(NullEngine& e, TextStyle style, const std::string& text,
                                              int x = 10, int y = 20) {
    e.device->ClearRecords();
    e.engine.PrintText(style, text, x, y, 2000, 2000, 0xFFFF0000u);
    if (e.device->draws.empty()) return {};
    EXPECT_EQ(e.device->draws.size(), 1u);  // one call a string
    return e.device->draws[0].textured;
}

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
    Printed(e, TextStyle::Regular14, "Zubo");
    Printed(e, TextStyle::Regular14, "again");
    EXPECT_EQ(e.engine.Printer().AtlasBuilds(), 1);
    Printed(e, TextStyle::Bold14, "Zubo");   // the other face
    Printed(e, TextStyle::Regular16, "Zubo");  // another size
    EXPECT_EQ(e.engine.Printer().AtlasBuilds(), 3);

    const GlyphAtlas* atlas = e.engine.Printer().Atlas(0, 14);
    ASSERT_NE(atlas, nullptr);
    ASSERT_NE(atlas->texture, nullptr);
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
    ASSERT_EQ(v.size(), 12u);
    const GlyphAtlas* atlas = e.engine.Printer().Atlas(0, 16);
    const Glyph& a = atlas->glyphs['A'];
    // The first quad: left bearing from the pen, top bearing above the baseline y + size.
    EXPECT_FLOAT_EQ(v[0].x, 10 + a.bearingX);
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
    const auto escaped = Printed(e, TextStyle::Regular12, "ab\\ncd");
    ASSERT_FALSE(feed.empty());
    EXPECT_TRUE(SameVertices(feed, escaped));
    const auto one = Printed(e, TextStyle::Regular12, "cd");
    ASSERT_EQ(feed.size(), 4 * 6u);
    // The second line is the first-line text one size lower.
    for (std::size_t i = 0; i < one.size(); ++i) {
        EXPECT_FLOAT_EQ(feed[12 + i].x, one[i].x);
        EXPECT_FLOAT_EQ(feed[12 + i].y, one[i].y + 12);
    }
    EXPECT_FLOAT_EQ(e.engine.MeasureText(TextStyle::Regular12, "ab\ncd"),
                    std::max(e.engine.MeasureText(TextStyle::Regular12, "ab"),
                             e.engine.MeasureText(TextStyle::Regular12, "cd")));
}

TEST(Text, EmptyTextDrawsNothing) {
    NullEngine e;
    EXPECT_TRUE(Printed(e, TextStyle::Bold38, "").empty());
    EXPECT_EQ(e.engine.Printer().AtlasBuilds(), 0);
}

TEST(Text, TextUsesTheDefaultShaderAndTheAtlas) {
    NullEngine e;
    Printed(e, TextStyle::Bold38, "Hi");
    ASSERT_EQ(e.device->draws.size(), 1u);
    const auto& draw = e.device->draws[0];
    EXPECT_EQ(draw.primitive, platform::Primitive::TriangleList);
    EXPECT_EQ(draw.program, e.ProgramOf(ShaderRole::Default));
    EXPECT_EQ(draw.textures[0], e.engine.Printer().Atlas(1, 38)->texture->Id());
}

TEST(Text, MissingFontsAreLoggedAndPrintNothing) {
    LogRecorder log;
    NullEngine e(std::string(ZUBO_FIXTURES_DIR) + "/graphics/");
    EXPECT_TRUE(log.Contains("Warning: Cannot load font DATA:Fonts/komika.ttf"));
    EXPECT_TRUE(log.Contains("Warning: Cannot load font DATA:Fonts/komika bold.TTF"));
    EXPECT_TRUE(Printed(e, TextStyle::Regular14, "Zubo").empty());
    EXPECT_FLOAT_EQ(e.engine.MeasureText(TextStyle::Regular14, "Zubo"), 0.0f);
}

}  // namespace
}  // namespace zubo
