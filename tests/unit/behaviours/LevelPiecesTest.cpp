// Level pieces on small fixtures: platforms drawn from their own picture and
// cratered by explosions, planks of tiles that break apart, lights carried
// by lamps, clickable zones, flippable pieces.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "anim/MotionModel.h"
#include "behaviours/AltCollisionExtension.h"
#include "behaviours/ClickableExtension.h"
#include "behaviours/Explosion.h"
#include "behaviours/FlippableExtension.h"
#include "behaviours/LevelContext.h"
#include "behaviours/LightingExtension.h"
#include "behaviours/ObjectCollisions.h"
#include "behaviours/PlatformExtension.h"
#include "behaviours/StretchingExtension.h"
#include "graphics/Lights.h"
#include "graphics/Sprite.h"
#include "graphics/Texture.h"
#include "objects/Message.h"
#include "objects/MessageRouter.h"
#include "physics/Body.h"
#include "unit/objects/ObjectTestSupport.h"

namespace zubo {
namespace {

namespace fs = std::filesystem;
using testing_support::LogRecorder;
using testing_support::WriteTga;

// Writes a minimal object blueprint: one idle motion playing the given animation, the given
// entries inside Extensions, and empty OnInit, Update and OnDestroy hooks. Any extra script goes
// after the hooks, so it can define globals and click handlers.
void WritePieceBlueprint(const fs::path& path, const std::string& animation, const std::string& extensions,
                    const std::string& script = "") {
    std::ofstream out(path);
    out << "ObjectData =\n{\n\tMotionModel =\n\t{\n\t\tMotions =\n\t\t{\n"
        << "\t\t\t{ Name = \"idle\", Animations = { { Name = \"idle\", Path = \"" << animation
        << "\", MinFreq = 1, MaxFreq = 1 } } },\n\t\t},\n\t\tDefaultAnimation = \"idle\",\n\t},\n"
        << "\tExtensions =\n\t{\n" << extensions << "\n\t},\n}\n"
        << "function OnInit()\nend\nfunction Update()\nend\nfunction OnDestroy()\nend\n"
        << script;
}

// Keeps what a level is asked to add.
class KeepingLevel : public LevelContext {
public:
    const std::vector<Object*>& ObjectsInPlay() const override { return objects; }
    // Reports no emotion manager and that the level is not simulating.
    EmotionManager* Emotions() override { return nullptr; }
    bool IsSimulating() const override { return false; }
    void AddToPlay(Object* object) override { added.push_back(object); }
    // Removal is ignored, so killed objects stay in both lists.
    void RemoveFromPlay(Object*) override {}

    // The objects reported as in play; tests fill this before an explosion.
    std::vector<Object*> objects;
    // Every object handed to AddToPlay, in order. Breaking a plank puts its pieces here.
    std::vector<Object*> added;
};

// Keeps the surface-changed messages it hears.
struct SurfaceListener {
    // Only surface-changed messages are kept, copied by value so they outlive the dispatch.
    void Hear(const Message& message) {
        if (const auto* changed = message.As<SurfaceChangedMessage>()) heard.push_back(*changed);
    }
    std::vector<SurfaceChangedMessage> heard;
};

class LevelPieces : public testing_support::ObjectWorld {
protected:
    // Copies the shipped plank, lamp and switch blueprints into the scratch data, writes small TGA
    // pictures and three platform blueprints, then installs the manager, router and level as the
    // current ones. The listener is registered here, before any test dispatches.
    void SetUp() override {
        ObjectWorld::SetUp();
        const fs::path data = fs::path(scratch.Path()) / "Data";
        objects = data / "Objects";
        for (const char* shipped : {"plank", "lamp", "switch"})
            fs::copy_file(std::string(ZUBO_DATA_DIR) + "/Data/Objects/" + shipped + ".lua",
                          objects / (std::string(shipped) + ".lua"), fs::copy_options::overwrite_existing);
        // The ground: the lower half of 64 x 64 pixels is solid.
        WriteTga(data / "Images" / "ground.tga", 64, 64, [](int, int y) { return y >= 32; });
        // Every pixel of the normal-map twin is set, so "ground" finds a normal map beside its
        // picture.
        WriteTga(data / "Images" / "ground_nm.tga", 64, 64, [](int, int) { return true; });
        // 50 by 40 with the lower 20 rows solid, a size that is not a multiple of the 32-pixel
        // tile.
        WriteTga(data / "Images" / "odd.tga", 50, 40, [](int, int y) { return y >= 20; });
        WritePieceBlueprint(objects / "ground.lua", "DATA:Animations/default.anim",
                       "PlatformExtension = { base_image = \"DATA:Images/ground.tga\" },\n"
                       "WalkableExtension = {},\n"
                       "PhysicsExtension = { mass = 0 },");
        // Names an image that is never written, to drive the missing-image path.
        WritePieceBlueprint(objects / "lost_ground.lua", "DATA:Animations/default.anim",
                       "PlatformExtension = { base_image = \"DATA:Images/nowhere.tga\" },\n"
                       "PhysicsExtension = { mass = 0 },");
        WritePieceBlueprint(objects / "odd_ground.lua", "DATA:Animations/default.anim",
                       "PlatformExtension = { base_image = \"DATA:Images/odd.tga\" },\n"
                       "PhysicsExtension = { mass = 0 },");
        SetObjectManager(manager.get());
        SetMessageRouter(&router);
        router.AddListener(&SurfaceListener::Hear, &listener);
        SetCurrentLevel(&level);
    }

    // Clears the globals in reverse order of SetUp before the world is torn down, so nothing is
    // left pointing at the fixture's router, level or manager.
    void TearDown() override {
        SetCurrentLevel(nullptr);
        SetMessageRouter(nullptr);
        SetObjectManager(nullptr);
        ObjectWorld::TearDown();
    }

    // Reload and a zero-step Update make the platform take its own picture as the shown frame
    // before a test inspects it.
    Object* Platform(const std::string& name, Vector2 position) {
        Object* platform = Create(name);
        platform->ForcePosition(position);
        platform->Get<PlatformExtension>()->Reload();
        platform->Update(0.0f);
        return platform;
    }

    // BuildComposite runs last because the composite mask is built from the tile count and facing
    // set just before.
    Object* Plank(int tiles, Vector2 position, Vector2 facing = Vector2(1.0f, 0.0f)) {
        Object* plank = Create("plank");
        plank->SetNumTiles(tiles);
        plank->ForcePosition(position);
        plank->SetFacing(facing);
        plank->Get<StretchingExtension>()->BuildComposite();
        return plank;
    }

    fs::path objects;
    MessageRouter router;
    SurfaceListener listener;
    KeepingLevel level;
};

// Collects the (x, y) of each pixel whose alpha, the top 8 bits of the ARGB word, reaches the
// mask's solid threshold. Index i maps to (i % w, i / w), so with w = 64, i = 2050 gives (2, 32).
std::set<std::pair<int, int>> SolidPixels(const Sprite& picture) {
    std::set<std::pair<int, int>> solid;
    const std::vector<std::uint32_t> argb = picture.GetTexture()->ReadPixels();
    const int w = picture.GetTexture()->Width();
    for (std::size_t i = 0; i < argb.size(); ++i)
        if ((argb[i] >> 24) >= CollisionMask::kSolidAlpha) solid.insert({static_cast<int>(i % w), static_cast<int>(i / w)});
    return solid;
}

// Collects the set bits of a mask in the same (x, y) form, so the result compares directly with
// SolidPixels.
std::set<std::pair<int, int>> MaskPixels(const CollisionMask& mask) {
    std::set<std::pair<int, int>> bits;
    for (std::uint32_t y = 0; y < mask.Height(); ++y)
        for (std::uint32_t x = 0; x < mask.Width(); ++x)
            if (mask.Get(x, y)) bits.insert({static_cast<int>(x), static_cast<int>(y)});
    return bits;
}

// The pixels the platform's surface queries find solid: a probe that starts
// on a pixel hits at once.
std::set<std::pair<int, int>> ProbedPixels(const PlatformExtension& platform, Vector2 origin, int width, int height) {
    // The grid runs two pixels past each side, so any solid point reported outside the picture
    // also shows up. Each probe starts and ends at one pixel centre.
    std::set<std::pair<int, int>> solid;
    for (int y = -2; y < height + 2; ++y)
        for (int x = -2; x < width + 2; ++x) {
            const Vector2 point = origin + Vector2(x + 0.5f, y + 0.5f);
            Vector2 hit;
            if (platform.RayProbe(point, point, hit)) solid.insert({x, y});
        }
    return solid;
}

// The row where a probe straight down column x first meets the surface, -1
// when it meets nothing.
int SurfaceRow(const PlatformExtension& platform, Vector2 origin, int x, int height) {
    // Starts 5.5 above the picture's top at the column's centre and runs height + 10 down.
    // Flooring the hit's offset gives the row, so a hit at origin.y + 32 yields 32.
    Vector2 hit;
    const Vector2 from = origin + Vector2(x + 0.5f, -5.5f);
    if (!platform.RayProbe(from, from + Vector2(0.0f, height + 10.0f), hit)) return -1;
    return static_cast<int>(std::floor(hit.y - origin.y));
}

// Pixels that are in a but not in b.
std::set<std::pair<int, int>> Difference(const std::set<std::pair<int, int>>& a, const std::set<std::pair<int, int>>& b) {
    std::set<std::pair<int, int>> out;
    for (const auto& p : a)
        if (!b.count(p)) out.insert(p);
    return out;
}

// Two platforms from one blueprint must each show a picture of their own, never a shared one.
TEST_F(LevelPieces, PlatformShowsAPrivateCopyOfItsImage) {
    Object* first = Platform("ground", Vector2(100.0f, 100.0f));
    Object* second = Platform("ground", Vector2(300.0f, 100.0f));
    const PlatformExtension* a = first->Get<PlatformExtension>();
    const PlatformExtension* b = second->Get<PlatformExtension>();
    ASSERT_NE(a->Picture(), nullptr);
    ASSERT_NE(b->Picture(), nullptr);
    EXPECT_EQ(first->CurrentFrame(), a->Picture().get());
    EXPECT_EQ(second->CurrentFrame(), b->Picture().get());
    EXPECT_NE(a->Picture(), b->Picture());
    EXPECT_EQ(a->Picture()->SourceWidth(), 64u);
    // The normal map comes from ground_nm.tga beside ground.tga.
    EXPECT_NE(a->Picture()->NormalMap(), nullptr);  // from the "_nm" twin

    // The solid lower half is the surface: in every column a point in the
    // air drops onto row 32, and one buried 8 deep climbs to it where the
    // picture's sides (free beyond them) are farther than the top.
    const Vector2 origin = first->GetPosition() - a->Picture()->Pivot();
    const Vector2 above = first->GetPosition() - Vector2(0.0f, 100.0f);
    for (int x = 0; x < 64; ++x) {
        const Vector2 air = a->NearestSurfacePoint(origin + Vector2(x + 0.5f, 20.5f), above);
        EXPECT_EQ(air, origin + Vector2(x + 0.5f, 32.5f)) << x;
        const Vector2 buried = a->NearestSurfacePoint(origin + Vector2(x + 0.5f, 40.5f), above);
        // From depth 40.5 the top is 8 away, the left side x + 0.5 away and the right side 63.5 -
        // x away. Columns 7 and 56 (7.5) therefore leave by a side, while columns 8 to 55 (8.5 or
        // more) climb to row 32.
        if (x >= 8 && x <= 55)
            EXPECT_EQ(buried, origin + Vector2(x + 0.5f, 32.5f)) << x;
        else  // the free side is nearer: out through it
            EXPECT_TRUE(buried.x < origin.x || buried.x >= origin.x + 64.0f) << x;
    }

    // The body collides with the picture: solid below, free above.
    EXPECT_TRUE(PointInBody(first->GetBody(), origin + Vector2(20.5f, 40.5f)));
    EXPECT_FALSE(PointInBody(first->GetBody(), origin + Vector2(20.5f, 20.5f)));

    // A crater in one leaves the other as it was.
    const auto before = SolidPixels(*b->Picture());
    // The crater goes into the first platform only; the second's solid pixels must stay exactly as
    // recorded.
    first->Get<PlatformExtension>()->Crater(origin + Vector2(32.0f, 32.0f), 10.0f);
    EXPECT_EQ(SolidPixels(*b->Picture()), before);
}

// The crater must cut the same pixels from the picture, its collision mask, the probed surface and
// the body, and tell listeners once.
TEST_F(LevelPieces, CraterCutsImageMaskAndWalkableSurfaceAtTheSamePixels) {
    Object* ground = Platform("ground", Vector2(100.0f, 100.0f));
    PlatformExtension* platform = ground->Get<PlatformExtension>();
    const Sprite& picture = *platform->Picture();
    const Vector2 origin = ground->GetPosition() - picture.Pivot();
    const auto imageBefore = SolidPixels(picture);
    const auto maskBefore = MaskPixels(*picture.GetCollisionMask());
    // Preconditions: before the crater, image, mask and probes agree, and every column meets row
    // 32.
    ASSERT_EQ(imageBefore, maskBefore);
    ASSERT_EQ(ProbedPixels(*platform, origin, 64, 64), maskBefore);
    for (int x = 0; x < 64; ++x) ASSERT_EQ(SurfaceRow(*platform, origin, x, 64), 32) << x;
    const Vector2 centre = origin + Vector2(30.0f, 36.0f);
    ASSERT_TRUE(PointInBody(ground->GetBody(), centre + Vector2(0.5f, 0.5f)));

    platform->Crater(centre, 8.0f);

    const auto imageAfter = SolidPixels(picture);
    const auto maskAfter = MaskPixels(*picture.GetCollisionMask());
    const auto cut = Difference(imageBefore, imageAfter);
    ASSERT_FALSE(cut.empty());
    EXPECT_EQ(cut, Difference(maskBefore, maskAfter));
    EXPECT_EQ(imageAfter, maskAfter);
    EXPECT_TRUE(Difference(imageAfter, imageBefore).empty());  // nothing grows
    for (const auto& p : cut)
        EXPECT_LE(std::hypot(p.first - 30.0, p.second - 36.0), 9.0) << p.first << "," << p.second;

    // Walkers find the same pixels: the surface queries see exactly what
    // is left, and the columns through the hole now meet the ground at its
    // bottom while the others still meet it on row 32.
    EXPECT_EQ(ProbedPixels(*platform, origin, 64, 64), maskAfter);
    int deeper = 0;
    for (int x = 0; x < 64; ++x) {
        int top = -1;
        // A column's expected surface row is its first set mask bit from the top, or -1 when it
        // has none.
        for (int y = 0; y < 64 && top < 0; ++y)
            if (maskAfter.count({x, y})) top = y;
        EXPECT_EQ(SurfaceRow(*platform, origin, x, 64), top) << x;
        deeper += top > 32;
    }
    // More than ten columns now meet the ground below row 32, so the hole reaches through the
    // surface.
    EXPECT_GT(deeper, 10);

    // The body has the hole too, and walkers hear of the crater.
    EXPECT_FALSE(PointInBody(ground->GetBody(), centre + Vector2(0.5f, 0.5f)));
    EXPECT_TRUE(PointInBody(ground->GetBody(), origin + Vector2(2.5f, 60.5f)));
    // Messages wait in the router until Dispatch, so the listener hears of the crater only now.
    router.Dispatch();
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].source, ground);
    EXPECT_EQ(listener.heard[0].centre.x, centre.x);
    EXPECT_EQ(listener.heard[0].centre.y, centre.y);
    EXPECT_EQ(listener.heard[0].radius, 8.0f);
}

TEST_F(LevelPieces, SurfaceQueriesFollowThePixels) {
    Object* ground = Platform("ground", Vector2(100.0f, 100.0f));
    const PlatformExtension& platform = *ground->Get<PlatformExtension>();
    const Vector2 origin = ground->GetPosition() - platform.Picture()->Pivot();
    // Flat ground: the tangent runs along x.
    const Vector2 flat = platform.Tangent(origin + Vector2(30.0f, 32.0f), 7);
    EXPECT_NEAR(flat.x, 1.0f, 1e-5f);
    EXPECT_NEAR(flat.y, 0.0f, 1e-5f);
    // A ray from the air down into the ground meets the top row.
    Vector2 hit;
    ASSERT_TRUE(platform.RayProbe(origin + Vector2(30.0f, 5.0f), origin + Vector2(30.0f, 60.0f), hit));
    // The top solid row is 32, so the downward ray meets y = origin.y + 32.
    EXPECT_EQ(hit.y, origin.y + 32.0f);
    // This ray stays within rows 5 to 20, all air, so it meets nothing.
    EXPECT_FALSE(platform.RayProbe(origin + Vector2(5.0f, 5.0f), origin + Vector2(60.0f, 20.0f), hit));
    // A point in the air drops onto the surface, a buried one climbs to it.
    const Vector2 dropped = platform.NearestSurfacePoint(origin + Vector2(30.0f, 10.0f), origin + Vector2(30.0f, 0.0f));
    EXPECT_EQ(dropped.x, origin.x + 30.0f);
    EXPECT_EQ(dropped.y, origin.y + 32.0f);
    const Vector2 climbed = platform.NearestSurfacePoint(origin + Vector2(30.0f, 45.0f), origin + Vector2(30.0f, 0.0f));
    EXPECT_EQ(climbed.y, origin.y + 32.0f);
    // A slope after a crater: the tangent at its edge turns downwards.
    ground->Get<PlatformExtension>()->Crater(origin + Vector2(40.0f, 32.0f), 6.0f);
    // A crater of radius 6 around (40, 32) starts at x = 34, so the ground falls away to the right
    // there. Picture rows grow downwards, so the tangent's y rises above 0.1.
    EXPECT_GT(platform.Tangent(origin + Vector2(34.0f, 32.0f), 7).y, 0.1f);
    // A platform that moves takes its surface along.
    ground->ForcePosition(ground->GetPosition() + Vector2(10.0f, 5.0f));
    ASSERT_TRUE(platform.RayProbe(origin + Vector2(20.0f, 5.0f), origin + Vector2(20.0f, 60.0f), hit));
    // After a move of (10, 5), the same ray, measured from the old origin, meets the top at 32 + 5
    // = 37.
    EXPECT_EQ(hit.y, origin.y + 37.0f);
}

// A missing image logs a warning and leaves no picture. An image whose size is not a tile multiple
// logs a warning but is still used.
TEST_F(LevelPieces, BadPlatformImagesAreWarnedAboutAndGetADefault) {
    {
        LogRecorder log;
        Object* lost = Create("lost_ground");
        ASSERT_NE(lost, nullptr);
        EXPECT_TRUE(log.Contains("base image DATA:Images/nowhere.tga is missing")) << log.texts.size();
        EXPECT_EQ(lost->Get<PlatformExtension>()->Picture(), nullptr);
        EXPECT_NE(lost->CurrentFrame(), nullptr);  // the animation's own frame
        // With no picture, Crater has nothing to cut and must simply return.
        lost->Get<PlatformExtension>()->Crater(lost->GetPosition(), 20.0f);  // nothing to cut, no crash
    }
    {
        LogRecorder log;
        Object* odd = Create("odd_ground");
        ASSERT_NE(odd, nullptr);
        EXPECT_TRUE(log.Contains("is 50x40, not a multiple of the 32-pixel tile"));
        const PlatformExtension& platform = *odd->Get<PlatformExtension>();
        ASSERT_NE(platform.Picture(), nullptr);
        EXPECT_EQ(odd->CurrentFrame(), platform.Picture().get());
        EXPECT_EQ(platform.Picture()->NormalMap(), nullptr);  // it has no twin
        // Walkable all the same: the surface is the top of the solid rows.
        const Vector2 origin = odd->GetPosition() - platform.Picture()->Pivot();
        // In the 40-row picture, column 25 meets the surface on row 20, its first solid row.
        EXPECT_EQ(SurfaceRow(platform, origin, 25, 40), 20);
    }
}

// Save writes base_image inside a PlatformExtension table. Loading that into a platform of another
// blueprint swaps in the saved image, 64 wide instead of 50, and shows it.
TEST_F(LevelPieces, SavedPlatformReloadsItsImage) {
    Object* ground = Platform("ground", Vector2(100.0f, 100.0f));
    LuaDataFile file;
    // NewState gives an empty in-memory state, so this round trip never touches the disk.
    file.NewState();
    file.NewTable("Extensions");
    ASSERT_TRUE(file.PushTable("Extensions"));
    ground->Get<PlatformExtension>()->Save(file);
    std::string saved;
    ASSERT_TRUE(file.PushTable("PlatformExtension"));
    EXPECT_TRUE(file.GetString("base_image", saved));
    EXPECT_EQ(saved, "DATA:Images/ground.tga");
    // Pops back to Extensions, the level Load expects to start from.
    file.PopTable();

    Object* other = Create("odd_ground");
    other->Get<PlatformExtension>()->Load(file);
    EXPECT_EQ(other->Get<PlatformExtension>()->GetBaseImage(), "DATA:Images/ground.tga");
    EXPECT_EQ(other->Get<PlatformExtension>()->Picture()->SourceWidth(), 64u);
    EXPECT_EQ(other->CurrentFrame(), other->Get<PlatformExtension>()->Picture().get());
}

// The composite of a five-tile plank is five frame widths wide. Its first tile must match the edge
// frame's mask, its tail the edge mask read as w - x % w, and the rest the middle frame's mask
// repeated.
TEST_F(LevelPieces, CompositeMaskPutsTheEdgesAtBothEnds) {
    Object* plank = Plank(5, Vector2(400.0f, 300.0f));
    const StretchingExtension& stretching = *plank->Get<StretchingExtension>();
    const CollisionMask* composite = stretching.Composite();
    ASSERT_NE(composite, nullptr);
    const Sprite* frame = plank->CurrentFrame();
    const CollisionMask& m = *frame->GetCollisionMask();
    ASSERT_NE(stretching.EdgeFrame(), nullptr);
    const CollisionMask& e = *stretching.EdgeFrame()->GetCollisionMask();
    const std::uint32_t w = m.Width();
    ASSERT_EQ(composite->Width(), 5 * w);
    ASSERT_EQ(composite->Height(), m.Height());
    bool edgeDiffers = false;
    for (std::uint32_t y = 0; y < m.Height(); ++y)
        for (std::uint32_t x = 0; x < 5 * w; ++x) {
            bool expected;
            if (x < w) expected = e.Get(x, y);
            else if (x > 4 * w) expected = e.Get(w - x % w, y);
            else expected = m.Get(x % w, y);
            ASSERT_EQ(composite->Get(x, y), expected) << x << "," << y;
            if (x < w && e.Get(x, y) != m.Get(x, y)) edgeDiffers = true;
        }
    // The check means something only if the edge and middle masks differ somewhere.
    EXPECT_TRUE(edgeDiffers);  // the fixture tells the edge from the middle

    // The body collides with the composite, and a copy shares it.
    EXPECT_EQ(plank->GetBody().Shape().Mask()->CountSet(), composite->SetCount());
    Object* copy = manager->CopyObject(*plank);
    EXPECT_EQ(copy->Get<StretchingExtension>()->Composite(), composite);

    // One tile: the plank's own frame only.
    Object* single = Plank(1, Vector2(100.0f, 100.0f));
    // A one-tile plank's composite has exactly as many set bits as one frame's mask.
    EXPECT_EQ(single->Get<StretchingExtension>()->Composite()->SetCount(), m.SetCount());
}

TEST_F(LevelPieces, PlankWithNoTilesIsWarnedAboutAndGetsOne) {
    LogRecorder log;
    Object* plank = Plank(0, Vector2(100.0f, 100.0f));
    // A tile count of 0 is raised to 1 with a warning, and the composite is then one frame wide.
    EXPECT_TRUE(log.Contains("has 0 tiles; it is given 1"));
    EXPECT_EQ(plank->NumTiles(), 1);
    ASSERT_NE(plank->Get<StretchingExtension>()->Composite(), nullptr);
    EXPECT_EQ(plank->Get<StretchingExtension>()->Composite()->Width(), plank->CurrentFrame()->GetCollisionMask()->Width());
}

// One blast against a five-tile plank and the pieces it must leave. All distances are in tile
// widths measured from the plank's position.
struct BreakCase {
    const char* what;
    float centreTiles;  // where the blast is, in tiles from the plank's position
    float radius;
    int leftTiles;      // 0: no left piece
    int rightTiles;     // 0: no right piece
    // Where the right piece's position lies; unused when rightTiles is 0.
    float rightAtTiles;
    float spanFrom, spanTo;  // the vanished span, in tiles
};

// Each case builds a fresh plank, clears what earlier cases left in the level and listener, blasts
// the plank and checks the one message. A radius of 0 marks a break rather than a crater, the
// segment gives the vanished span, and the two pieces must match the case.
TEST_F(LevelPieces, PlankBreaksIntoItsTiles) {
    const std::vector<BreakCase> cases = {
        {"tile 0 only", 0.0f, 10.0f, 0, 4, 1.0f, -0.5f, 0.5f},
        {"tile 1: still no left piece", 1.0f, 10.0f, 0, 3, 2.0f, 0.5f, 1.5f},
        {"tile 3", 3.0f, 10.0f, 2, 1, 4.0f, 2.5f, 3.5f},
        {"tiles 2 and 3", 2.5f, 40.0f, 1, 1, 4.0f, 1.5f, 3.5f},
        {"the last tile", 4.0f, 10.0f, 3, 0, 0.0f, 3.5f, 4.5f},
    };
    for (const BreakCase& c : cases) {
        SCOPED_TRACE(c.what);
        level.added.clear();
        listener.heard.clear();
        const Vector2 position(500.0f, 300.0f);
        Object* plank = Plank(5, position);
        const float w = plank->Width();
        ASSERT_GT(w, 0.0f);
        // For "tile 3", a blast at position.x + 3w with radius 10 must give a segment from 2.5w to
        // 3.5w, a two-tile left piece at position.x and a one-tile right piece at position.x + 4w.
        plank->Get<StretchingExtension>()->BreakApart(position + Vector2(c.centreTiles * w, 0.0f), c.radius);
        EXPECT_TRUE(plank->Killed());
        router.Dispatch();
        ASSERT_EQ(listener.heard.size(), 1u);
        const SurfaceChangedMessage& m = listener.heard[0];
        EXPECT_EQ(m.source, plank);
        EXPECT_EQ(m.radius, 0.0f);
        EXPECT_FLOAT_EQ(m.segmentStart.x, position.x + c.spanFrom * w);
        EXPECT_FLOAT_EQ(m.segmentEnd.x, position.x + c.spanTo * w);
        // Only pieces that exist are added to play, so the count is 0, 1 or 2.
        EXPECT_EQ(level.added.size(), static_cast<std::size_t>((c.leftTiles > 0) + (c.rightTiles > 0)));
        if (c.leftTiles > 0) {
            ASSERT_NE(m.leftPiece, nullptr);
            EXPECT_EQ(m.leftPiece->NumTiles(), c.leftTiles);
            EXPECT_FLOAT_EQ(m.leftPiece->GetPosition().x, position.x);
            EXPECT_TRUE(m.leftPiece->Updating());
            EXPECT_FALSE(m.leftPiece->Killed());
            // The piece's composite is its tile count times w, with w cut to whole pixels.
            EXPECT_EQ(m.leftPiece->Get<StretchingExtension>()->Composite()->Width(),
                      static_cast<std::uint32_t>(c.leftTiles) * static_cast<std::uint32_t>(w));
        } else {
            EXPECT_EQ(m.leftPiece, nullptr);
        }
        if (c.rightTiles > 0) {
            ASSERT_NE(m.rightPiece, nullptr);
            EXPECT_EQ(m.rightPiece->NumTiles(), c.rightTiles);
            EXPECT_FLOAT_EQ(m.rightPiece->GetPosition().x, position.x + c.rightAtTiles * w);
            EXPECT_FLOAT_EQ(m.rightPiece->GetPosition().y, position.y);
            EXPECT_EQ(m.rightPiece->GetBody().Shape().Mask()->Width(),
                      static_cast<std::uint32_t>(c.rightTiles) * static_cast<std::uint32_t>(w));
        } else {
            EXPECT_EQ(m.rightPiece, nullptr);
        }
    }
}

// Facing left, the tiles run left of the position. A blast at -3w then leaves the single far tile
// as the left piece at -4w and two tiles on the right, and the segment still runs left end first.
TEST_F(LevelPieces, PlankFacingLeftSwapsSpanAndPieces) {
    const Vector2 position(500.0f, 300.0f);
    Object* plank = Plank(5, position, Vector2(-1.0f, 0.0f));
    const float w = plank->Width();
    plank->Get<StretchingExtension>()->BreakApart(position - Vector2(3.0f * w, 0.0f), 10.0f);
    router.Dispatch();
    ASSERT_EQ(listener.heard.size(), 1u);
    const SurfaceChangedMessage& m = listener.heard[0];
    EXPECT_LT(m.segmentStart.x, m.segmentEnd.x);  // left end first
    EXPECT_FLOAT_EQ(m.segmentStart.x, position.x - 3.5f * w);
    ASSERT_NE(m.leftPiece, nullptr);   // the tile beyond the blast lies on the left now
    ASSERT_NE(m.rightPiece, nullptr);
    EXPECT_EQ(m.leftPiece->NumTiles(), 1);
    EXPECT_FLOAT_EQ(m.leftPiece->GetPosition().x, position.x - 4.0f * w);
    EXPECT_EQ(m.rightPiece->NumTiles(), 2);
}

// A blast 200 above the plank with radius 50 leaves it alive. A beam with explodable = false
// survives even a blast of 500 at its own position, sends no message and adds no pieces.
TEST_F(LevelPieces, MissesAndSolidPlanksStayWhole) {
    Object* plank = Plank(5, Vector2(500.0f, 300.0f));
    plank->Get<StretchingExtension>()->BreakApart(Vector2(500.0f, 100.0f), 50.0f);
    EXPECT_FALSE(plank->Killed());

    WritePieceBlueprint(objects / "beam.lua", "DATA:Animations/Pieces/plank.anim",
                   "StretchingExtension = { max_tiles = 8, explodable = false, edge_anim = \"none\" },\n"
                   "PhysicsExtension = { mass = 0 },");
    Object* beam = Create("beam");
    beam->SetNumTiles(3);
    beam->Get<StretchingExtension>()->BuildComposite();
    beam->Get<StretchingExtension>()->BreakApart(beam->GetPosition(), 500.0f);
    EXPECT_FALSE(beam->Killed());
    router.Dispatch();
    EXPECT_TRUE(listener.heard.empty());
    EXPECT_TRUE(level.added.empty());
}

// CreateExplosion reaches the objects the level reports in play.
TEST_F(LevelPieces, ExplosionCratersPlatformsAndBreaksPlanks) {
    Object* ground = Platform("ground", Vector2(100.0f, 100.0f));
    Object* plank = Plank(3, Vector2(400.0f, 100.0f));
    // far lies 500 below the blast, well beyond radius 20.
    Object* far = Plank(3, Vector2(400.0f, 600.0f));
    const std::size_t solidBefore = SolidPixels(*ground->Get<PlatformExtension>()->Picture()).size();
    level.objects = {ground, plank, far};
    CreateExplosion(Vector2(400.0f, 100.0f), 20.0f);
    EXPECT_TRUE(plank->Killed());
    EXPECT_FALSE(far->Killed());
    // The platform is far from the blast: it is asked all the same, and
    // nothing of it changes.
    EXPECT_EQ(SolidPixels(*ground->Get<PlatformExtension>()->Picture()).size(), solidBefore);
    CreateExplosion(Vector2(100.0f, 100.0f), 12.0f);
    EXPECT_LT(SolidPixels(*ground->Get<PlatformExtension>()->Picture()).size(), solidBefore);
    router.Dispatch();
    // Three messages arrive: the platform answers each blast, even the far one, and the plank
    // sends one for its break.
    ASSERT_EQ(listener.heard.size(), 3u);  // far crater, plank, near crater
}

// A lamp gets its light on its first Update. While the time step is zero, the light follows the
// lamp.
TEST_F(LevelPieces, LampLightFollowsItsObjectWhileBuilding) {
    LightTable* table = GetLightTable();
    ASSERT_NE(table, nullptr);
    Object* lamp = Create("lamp");
    lamp->ForcePosition(Vector2(200.0f, 150.0f));
    LightingExtension& light = *lamp->Get<LightingExtension>();
    EXPECT_EQ(light.LightHandle(), LightingExtension::kNoLight);

    lamp->Update(0.0f);
    ASSERT_NE(light.LightHandle(), LightingExtension::kNoLight);
    // Handles are narrowed to 16 bits for the table lookup.
    const LightRecord* record = table->Get(static_cast<std::uint16_t>(light.LightHandle()));
    ASSERT_NE(record, nullptr);
    EXPECT_FLOAT_EQ(record->colour[0], 1.0f);
    EXPECT_FLOAT_EQ(record->colour[1], 214.0f / 255.0f);
    EXPECT_FLOAT_EQ(record->colour[2], 140.0f / 255.0f);
    EXPECT_FLOAT_EQ(record->colour[3], 1.0f);
    EXPECT_EQ(record->position[0], 200.0f);
    EXPECT_EQ(record->position[1], 150.0f);
    EXPECT_EQ(record->position[2], -100.0f);
    EXPECT_EQ(record->attenuation[0], 320.0f);
    EXPECT_EQ(record->attenuation[1], 90.0f);
    EXPECT_EQ(record->attenuation[2], 1.0f);
    EXPECT_EQ(record->range, 10000.0f);

    lamp->ForcePosition(Vector2(260.0f, 170.0f));
    lamp->Update(0.0f);
    record = table->Get(static_cast<std::uint16_t>(light.LightHandle()));
    EXPECT_EQ(record->position[0], 260.0f);
    EXPECT_EQ(record->position[1], 170.0f);
    // Moving the lamp updates its one light instead of adding another.
    EXPECT_EQ(table->Lights().size(), 1u);

    // In a run the light stays where it was.
    light.Update(0.1f);
    lamp->ForcePosition(Vector2(900.0f, 900.0f));
    light.Update(0.1f);
    EXPECT_EQ(table->Get(static_cast<std::uint16_t>(light.LightHandle()))->position[0], 260.0f);
    // Puts the lamp back on its light for the checks that follow.
    lamp->ForcePosition(Vector2(260.0f, 170.0f));

    // Hidden: gone; shown again: back.
    lamp->SetVisibility(false);
    lamp->Update(0.0f);
    EXPECT_EQ(light.LightHandle(), LightingExtension::kNoLight);
    EXPECT_TRUE(table->Lights().empty());
    lamp->SetVisibility(true);
    lamp->Update(0.0f);
    EXPECT_NE(light.LightHandle(), LightingExtension::kNoLight);
    EXPECT_EQ(table->Lights().size(), 1u);

    // Suppressed: left as it is.
    light.SetSuppressed(true);
    lamp->SetVisibility(false);
    lamp->Update(0.0f);
    EXPECT_NE(light.LightHandle(), LightingExtension::kNoLight);
    light.SetSuppressed(false);
    lamp->SetVisibility(true);

    // Lit: closer than a0 in x and in y to some light.
    Object* near = Create("lamp");
    near->ForcePosition(Vector2(260.0f + 319.0f, 170.0f - 319.0f));
    EXPECT_TRUE(near->Get<LightingExtension>()->IsLit());
    near->ForcePosition(Vector2(260.0f + 321.0f, 170.0f));
    EXPECT_FALSE(near->Get<LightingExtension>()->IsLit());

    // A copy starts without a light, and the light goes with its lamp.
    Object* copy = manager->CopyObject(*lamp);
    EXPECT_EQ(copy->Get<LightingExtension>()->LightHandle(), LightingExtension::kNoLight);
    manager->DeleteObject(lamp);
    EXPECT_TRUE(table->Lights().empty());
}

TEST_F(LevelPieces, ClicksFindTheirZone) {
    // The shipped switch: zone one is (10, 0) to (54, 38) of its 64 x 64 frame.
    Object* lever = Create("switch");
    lever->ForcePosition(Vector2(200.0f, 200.0f));
    ClickableExtension& clickable = *lever->Get<ClickableExtension>();
    ASSERT_EQ(lever->CurrentFrame()->SourceWidth(), 64u);
    struct Click {
        Vector2 at;
        int zone;
    };
    // Taking the frame as centred on (200, 200), its top-left is (168, 168). Then (200, 190) is
    // local (32, 22) and (180, 170) is local (12, 2), both inside zone one. (175, 190) is local
    // (7, 22), (200, 220) is (32, 52) and (225, 205) is (57, 37), all outside, so 0.
    for (const Click& click : {Click{{200.0f, 190.0f}, 1}, Click{{180.0f, 170.0f}, 1}, Click{{175.0f, 190.0f}, 0},
                               Click{{200.0f, 220.0f}, 0}, Click{{225.0f, 205.0f}, 0}})
        EXPECT_EQ(clickable.ZoneAt(click.at), click.zone) << click.at.x << "," << click.at.y;

    // A hit runs OnClick1, which throws the lever.
    EXPECT_TRUE(clickable.Click(Vector2(200.0f, 190.0f)));
    EXPECT_EQ(lever->GetMotionModel()->GetCurrentMotionName(), "on");
    EXPECT_FALSE(clickable.Click(Vector2(200.0f, 230.0f)));
    EXPECT_EQ(lever->GetMotionModel()->GetCurrentMotionName(), "on");

    // Turned a quarter: the frame's top now faces the pointer's +x.
    lever->SetFacing(Vector2(0.0f, 1.0f));
    // After the turn, a point 10 to the right lies in zone 1 and one 10 to the left does not.
    EXPECT_EQ(clickable.ZoneAt(Vector2(210.0f, 200.0f)), 1);
    EXPECT_EQ(clickable.ZoneAt(Vector2(190.0f, 200.0f)), 0);
}

TEST_F(LevelPieces, ZonesMirrorOnFlippedPiecesAndEmptyZonesCoverAll) {
    // Zone one is a 16-wide strip at the frame's left, and zone three is enabled with every edge
    // left at zero. The OnClick handlers record in the clicked global which zone ran.
    WritePieceBlueprint(objects / "buttons.lua", "DATA:Animations/Pieces/switch_off.anim",
                   "FlippableExtension = {},\n"
                   "ClickableExtension = { use_zone_one = true, zone_one_left = 0, zone_one_top = 0,"
                   " zone_one_right = 16, zone_one_bottom = 64, use_zone_three = true },",
                   "clicked = 0\nfunction OnClick1() clicked = 1 end\nfunction OnClick3() clicked = 3 end\n");
    Object* buttons = Create("buttons");
    buttons->ForcePosition(Vector2(100.0f, 100.0f));
    ClickableExtension& clickable = *buttons->Get<ClickableExtension>();
    const Vector2 leftSide(100.0f - 24.0f, 100.0f), rightSide(100.0f + 24.0f, 100.0f);
    // The left side is 24 left of centre, inside the strip, so it reads 1. The right side is
    // outside the strip and falls to zone three.
    EXPECT_EQ(clickable.ZoneAt(leftSide), 1);
    EXPECT_EQ(clickable.ZoneAt(rightSide), 3);  // zone three has four zero edges: anywhere
    EXPECT_TRUE(clickable.Click(rightSide));
    EXPECT_EQ(Global(*buttons, "clicked"), 3.0);

    // Flipping mirrors the zones in x, so the two sides swap: left reads 3 and right reads 1.
    buttons->SetFlipped(true);
    EXPECT_TRUE(buttons->Get<FlippableExtension>()->IsFlipped());
    EXPECT_EQ(clickable.ZoneAt(leftSide), 3);
    EXPECT_EQ(clickable.ZoneAt(rightSide), 1);
    EXPECT_TRUE(clickable.Click(rightSide));
    EXPECT_EQ(Global(*buttons, "clicked"), 1.0);
}

// The shipped platform, plank, ramp and wall blueprints must load and build without a single log
// line.
TEST_F(LevelPieces, ShippedPiecesBuildWithTheirPictures) {
    for (const char* shipped : {"platform", "wall", "ramp"})
        fs::copy_file(std::string(ZUBO_DATA_DIR) + "/Data/Objects/" + shipped + ".lua",
                      objects / (std::string(shipped) + ".lua"), fs::copy_options::overwrite_existing);
    LogRecorder log;
    Object* platform = Create("platform");
    ASSERT_NE(platform->Get<PlatformExtension>()->Picture(), nullptr);
    EXPECT_EQ(platform->CurrentFrame(), platform->Get<PlatformExtension>()->Picture().get());
    EXPECT_EQ(platform->CurrentFrame()->SourceWidth(), 1024u);
    // Its picture has ground under the middle for walkers to find.
    Vector2 ground;
    EXPECT_TRUE(platform->Get<PlatformExtension>()->RayProbe(
        platform->GetPosition() - Vector2(0.0f, 512.0f), platform->GetPosition() + Vector2(0.0f, 512.0f), ground));
    Object* plank = Create("plank");
    plank->SetNumTiles(4);
    // A zero-step Update builds the plank's composite for its four tiles, and the body takes it.
    plank->Update(0.0f);
    ASSERT_NE(plank->Get<StretchingExtension>()->Composite(), nullptr);
    EXPECT_EQ(plank->GetBody().Shape().Mask()->CountSet(), plank->Get<StretchingExtension>()->Composite()->SetCount());
    Object* ramp = Create("ramp");
    EXPECT_NE(ramp->Get<FlippableExtension>(), nullptr);
    EXPECT_NE(Create("wall"), nullptr);
    // Any log text fails the test and prints the first line logged.
    EXPECT_TRUE(log.texts.empty()) << log.texts.front();
}

}  // namespace
}  // namespace zubo

namespace zubo {
namespace {

// AltCollisionExtension picks an animation from the alt_collision motion by name and gives its
// shape to the body, while the shown frame stays the same.
TEST_F(LevelPieces, AlternativeCollisionTakesTheNamedAnimation) {
    {
        std::ofstream out(objects / "shifter.lua");
        out << "ObjectData =\n{\n\tMotionModel =\n\t{\n\t\tMotions =\n\t\t{\n"
               "\t\t\t{ Name = \"idle\", Animations = { { Name = \"idle\", Path = \"DATA:Animations/Pieces/plank.anim\","
               " MinFreq = 1, MaxFreq = 1 } } },\n"
               "\t\t\t{ Name = \"alt_collision\", Animations = { { Name = \"tall\", Path = "
               "\"DATA:Animations/Pieces/wall.anim\", MinFreq = 1, MaxFreq = 1 } } },\n"
               "\t\t},\n\t\tDefaultAnimation = \"idle\",\n\t},\n"
               "\tExtensions =\n\t{\n\t\tAltCollisionExtension = {},\n\t\tPhysicsExtension = { mass = 0 },\n\t},\n}\n";
    }
    Object* shifter = Create("shifter");
    AltCollisionExtension& alternative = *shifter->Get<AltCollisionExtension>();
    const std::uint32_t plankHeight = shifter->GetBody().Shape().Mask()->Height();

    // Selecting "tall" swaps the body's mask at once for the wall's taller one.
    alternative.Select("tall");
    ASSERT_NE(alternative.GetSelected(), nullptr);
    const std::uint32_t tallHeight = shifter->GetBody().Shape().Mask()->Height();
    EXPECT_GT(tallHeight, plankHeight);  // the body took the wall's shape at once
    EXPECT_EQ(shifter->CurrentFrame()->SourceHeight(), 32u);  // and still shows the plank

    LogRecorder log;
    // An unknown name logs a message, selects nothing and brings back the plank's mask.
    alternative.Select("nothing");
    EXPECT_EQ(alternative.GetSelected(), nullptr);
    EXPECT_TRUE(log.Has("Object shifter has no current motion!"));
    EXPECT_EQ(shifter->GetBody().Shape().Mask()->Height(), plankHeight);

    alternative.Select("tall");
    // Selecting the empty name clears a selection and restores the plank's mask.
    alternative.Select("");
    EXPECT_EQ(alternative.GetSelected(), nullptr);
    EXPECT_EQ(shifter->GetBody().Shape().Mask()->Height(), plankHeight);

    WritePieceBlueprint(objects / "plain.lua", "DATA:Animations/default.anim", "AltCollisionExtension = {},");
    Object* plain = Create("plain");
    plain->Get<AltCollisionExtension>()->Select("tall");
    // A blueprint with no alt_collision motion logs the lack and selects nothing.
    EXPECT_TRUE(log.Has("Object plain has no alt_collision motion!"));
    EXPECT_EQ(plain->Get<AltCollisionExtension>()->GetSelected(), nullptr);
}

}  // namespace
}  // namespace zubo

namespace zubo {
namespace {

// PassClick gives a click only to live clickables whose body contains the pointer. The killed
// switch and the ghost, which has no body under the point, get nothing.
TEST_F(LevelPieces, ARunPassesClicksToClickablesUnderThePointer) {
    Object* lever = Create("switch");
    lever->ForcePosition(Vector2(200.0f, 200.0f));
    Object* broken = Create("switch");
    broken->ForcePosition(Vector2(400.0f, 200.0f));
    broken->KillMe();
    WritePieceBlueprint(objects / "ghost.lua", "DATA:Animations/Pieces/switch_off.anim",
                   "ClickableExtension = { use_zone_one = true },",
                   "clicked = 0\nfunction OnClick1() clicked = 1 end\n");
    Object* ghost = Create("ghost");  // clickable, but nothing to collide with
    ghost->ForcePosition(Vector2(600.0f, 200.0f));
    const std::vector<Object*> inPlay = {lever, broken, ghost};

    ASSERT_TRUE(PointInBody(lever->GetBody(), Vector2(200.0f, 190.0f)));
    PassClick(inPlay, Vector2(200.0f, 190.0f));
    EXPECT_EQ(lever->GetMotionModel()->GetCurrentMotionName(), "on");
    PassClick(inPlay, Vector2(400.0f, 190.0f));
    // The killed switch stays off even though the pointer is over it.
    EXPECT_EQ(broken->GetMotionModel()->GetCurrentMotionName(), "off");
    PassClick(inPlay, Vector2(600.0f, 190.0f));
    EXPECT_EQ(Global(*ghost, "clicked"), 0.0);
    ghost->Get<ClickableExtension>()->Click(Vector2(600.0f, 190.0f));
    EXPECT_EQ(Global(*ghost, "clicked"), 1.0);  // the zone itself would take it
    // Away from every mask: nothing, the lever stays on.
    PassClick(inPlay, Vector2(200.0f, 400.0f));
    EXPECT_EQ(lever->GetMotionModel()->GetCurrentMotionName(), "on");
}

}  // namespace
}  // namespace zubo
