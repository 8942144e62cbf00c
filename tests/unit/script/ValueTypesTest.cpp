/*
 * Checks the value types the scripts share with the engine. Vector2 holds two floats with length,
 * dot and perpendicular math. Colour packs ARGB channels into one 32-bit value, truncating each
 * channel toward zero and keeping its low 8 bits. CollisionReport can be turned round for the
 * other object. The script tests show that luabind hands these types across by copy: changes in
 * Lua reach C++ only when the value is read back. Wrong argument types end in a logged warning,
 * and the state keeps working.
 */
#include <gtest/gtest.h>

#include <luabind/luabind.hpp>

#include "ScriptTestSupport.h"
#include "core/CollisionReport.h"
#include "core/Colour.h"
#include "core/Vector2.h"

namespace zubo {
namespace {

TEST(Vector2, Operations) {
    const Vector2 v(3, 4);
    EXPECT_EQ(v.Length(), 5.0f);
    EXPECT_EQ(v.LengthSqr(), 25.0f);
    // PerpDot turns (x, y) into (-y, x), so (3, 4) gives (-4, 3).
    EXPECT_EQ(v.PerpDot(), Vector2(-4, 3));
    // 3·2 + 4·(-1) = 2.
    EXPECT_EQ(v.Dot(Vector2(2, -1)), 2.0f);
    Vector2 up(0, 5);
    // Normalize works in place and returns the same object: (0, 5) becomes (0, 1).
    Vector2& same = up.Normalize();
    EXPECT_EQ(&same, &up);
    EXPECT_EQ(up, Vector2(0, 1));
    EXPECT_EQ(v + Vector2(1, 1), Vector2(4, 5));
    EXPECT_EQ(v - Vector2(1, 1), Vector2(2, 3));
    EXPECT_EQ(v * 2.0f, Vector2(6, 8));
    // No padding or extra members, just two floats.
    EXPECT_EQ(sizeof(Vector2), 2 * sizeof(float));
}

TEST(Colour, PacksChannelsAsArgb) {
    struct Case {
        double r, g, b, a;
        std::uint32_t value;
    } cases[] = {
        {255, 128, 0, 255, 0xFFFF8000u},
        {300, 0, 0, 255, 0xFF2C0000u},      // the low 8 bits of 300 are 44
        {1.9, -1, 256.5, 127.9, 0x7F01FF00u},  // truncated toward zero first
        {0, 0, 0, 0, 0u},
    };
    // Each channel is truncated and then keeps its low 8 bits. In the third case, green -1 becomes
    // 0xFF and blue 256.5 becomes 256, which gives 0x00, so the result is 0x7F01FF00.
    for (const Case& c : cases) {
        const Colour colour(c.r, c.g, c.b, c.a);
        EXPECT_EQ(colour.value, c.value) << std::hex << c.value;
    }
    const Colour orange = Colour::FromValue(0xFFFF8000u);
    EXPECT_EQ(orange.Alpha(), 255);
    EXPECT_EQ(orange.Red(), 255);
    EXPECT_EQ(orange.Green(), 128);
    EXPECT_EQ(orange.Blue(), 0);
    EXPECT_EQ(Colour().value, 0u);
    // Unit scales a channel by 1/255, so 128 maps to about 0.502.
    EXPECT_FLOAT_EQ(Colour::Unit(orange.Green()), 128.0f / 255.0f);
    EXPECT_EQ(sizeof(Colour), 4u);
}

TEST(CollisionReport, TheOtherObjectSeesItTheOtherWayRound) {
    CollisionReport report;
    report.collisionPoint = Vector2(1, 2);
    report.relativeVelocity = Vector2(3, -4);
    report.collisionCount = 7;
    report.id1 = 10;
    report.id2 = 20;
    // ForOther keeps the point and count, negates the velocity and swaps the two ids.
    const CollisionReport other = report.ForOther();
    EXPECT_EQ(other.collisionPoint, Vector2(1, 2));
    EXPECT_EQ(other.relativeVelocity, Vector2(-3, 4));
    EXPECT_EQ(other.collisionCount, 7);
    EXPECT_EQ(other.id1, 20);
    EXPECT_EQ(other.id2, 10);
}

using ScriptValueTypes = testing_support::ScriptEnvironment;

TEST_F(ScriptValueTypes, Vector2InScripts) {
    // s traces as (3,4)+(1,1)=(4,5), then ×2=(8,10), then −(0.5,0)=(7.5,10). rawequal checks that
    // Normalize hands back the same Lua object.
    Run("local v = Vector2(3, 4)\n"
        "len, sqr = v:Length(), v:LengthSqr()\n"
        "local p = v:PerpDot() px, py = p.x, p.y\n"
        "local z = Vector2() zx, zy = z.x, z.y\n"
        "u = Vector2(0, 5) local n = u:Normalize()\n"
        "same = rawequal(n, u) ux, uy = u.x, u.y\n"
        "dot = v:Dot(Vector2(2, -1))\n"
        "local s = (v + Vector2(1, 1)) * 2 - Vector2(0.5, 0) sx, sy = s.x, s.y\n"
        "v.x = 10 vx = v.x\n");
    EXPECT_EQ(Number("len"), 5);
    EXPECT_EQ(Number("sqr"), 25);
    EXPECT_EQ(Number("px"), -4);
    EXPECT_EQ(Number("py"), 3);
    EXPECT_EQ(Number("zx"), 0);
    EXPECT_EQ(Number("zy"), 0);
    EXPECT_EQ(Number("ux"), 0);
    EXPECT_EQ(Number("uy"), 1);
    bool same = false;
    EXPECT_TRUE(global->File().GetBoolean("same", same));
    EXPECT_TRUE(same);
    EXPECT_EQ(Number("dot"), 2);
    EXPECT_EQ(Number("sx"), 7.5);
    EXPECT_EQ(Number("sy"), 10);
    EXPECT_EQ(Number("vx"), 10);
    // Copied out of the script as a value.
    const Vector2 u = luabind::object_cast<Vector2>(luabind::globals(global->State())["u"]);
    EXPECT_EQ(u, Vector2(0, 1));
}

TEST_F(ScriptValueTypes, ColourInScripts) {
    // Three-argument Colour gives alpha 255. set.g = 511.7 truncates to 511, whose low 8 bits are
    // 255, and alpha −1 also becomes 255, so set packs to 0xFF00FF00.
    Run("local c = Colour(255, 128, 0) r, g, b, a = c.r, c.g, c.b, c.a\n"
        "wide = Colour(300, 0, 0).r\n"
        "local d = Colour(1, 2, 3, 4) da = d.a\n"
        "local e = Colour() ea, er = e.a, e.r\n"
        "orange = Colour(255, 128, 0)\n"
        "set = Colour(0, 0, 0, 0) set.g = 511.7 set.a = -1 setg, seta = set.g, set.a\n");
    EXPECT_EQ(Number("r"), 255);
    EXPECT_EQ(Number("g"), 128);
    EXPECT_EQ(Number("b"), 0);
    EXPECT_EQ(Number("a"), 255);
    EXPECT_EQ(Number("wide"), 44);
    EXPECT_EQ(Number("da"), 4);
    EXPECT_EQ(Number("ea"), 0);
    EXPECT_EQ(Number("er"), 0);
    EXPECT_EQ(Number("setg"), 255);
    EXPECT_EQ(Number("seta"), 255);
    lua_State* L = global->State();
    EXPECT_EQ(luabind::object_cast<Colour>(luabind::globals(L)["orange"]).value, 0xFFFF8000u);
    EXPECT_EQ(luabind::object_cast<Colour>(luabind::globals(L)["set"]).value, 0xFF00FF00u);
}

TEST_F(ScriptValueTypes, CollisionReportInScripts) {
    CollisionReport report;
    report.collisionPoint = Vector2(1, 2);
    report.relativeVelocity = Vector2(-3, 4);
    report.collisionCount = 12;
    report.id1 = 5;
    report.id2 = 9;
    lua_State* L = global->State();
    // Assigning a global copies the report, so the script's edits land in the copy only.
    luabind::globals(L)["report"] = report;  // copied into the script
    // Script field names are snake_case, such as collision_point and id_1.
    Run("cx = report.collision_point.x vy = report.relative_velocity.y\n"
        "count, one, two = report.collision_count, report.id_1, report.id_2\n"
        "report.id_1 = 77 report.collision_point = Vector2(8, 9)\n");
    EXPECT_EQ(Number("cx"), 1);
    EXPECT_EQ(Number("vy"), 4);
    EXPECT_EQ(Number("count"), 12);
    EXPECT_EQ(Number("one"), 5);
    EXPECT_EQ(Number("two"), 9);
    const CollisionReport back = luabind::object_cast<CollisionReport>(luabind::globals(L)["report"]);
    EXPECT_EQ(back.id1, 77);
    EXPECT_EQ(back.collisionPoint, Vector2(8, 9));
    EXPECT_EQ(report.id1, 5);  // the script had a copy
}

TEST_F(ScriptValueTypes, WrongArgumentsRaiseScriptErrors) {
    testing_support::ScriptLog log;
    // Each of the five bad calls fails, with one warning each. Vector2 with a single argument is
    // rejected.
    for (const char* bad : {"Vector2('a', 'b')", "Vector2(1, 2):Dot(5)", "Colour('x', 1, 2)",
                            "local v = Vector2(1, 2) + 3", "Vector2(1)"}) {
        EXPECT_FALSE(global->RunString(bad, false)) << bad;
    }
    EXPECT_EQ(log.texts.size(), 5u);
    for (const std::string& text : log.texts) EXPECT_EQ(text.rfind("Warning: ", 0), 0u) << text;
    Run("ok = 1");  // the state goes on working
    EXPECT_EQ(Number("ok"), 1);
}

}  // namespace
}  // namespace zubo
