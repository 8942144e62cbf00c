/*
 * Checks how behaviour extensions read their Lua settings tables, what runtime state they keep or
 * reset when read or copied, and what a few of them save to and load from a level file. Settings
 * tests pass a table text through ReadSettings and then inspect GetSettings or other accessors.
 * Copy tests call Instantiate and cast the result back to its kind with As. The SavedState fixture
 * writes one extension into an Object.Extensions table in a scratch file and reads it into a fresh
 * extension, so each of its tests must Save before it Loads from the same path.
 */
#include <gtest/gtest.h>

#include <string>

#include "behaviours/CanBeAttachedExtension.h"
#include "behaviours/CanHaveThingsAttachedExtension.h"
#include "behaviours/ClickableExtension.h"
#include "behaviours/EaterExtension.h"
#include "behaviours/EdibleExtension.h"
#include "behaviours/EmotionExtension.h"
#include "behaviours/FlyingExtension.h"
#include "behaviours/InternalForceExtension.h"
#include "behaviours/LevelEditorExtension.h"
#include "behaviours/LightingExtension.h"
#include "behaviours/PlatformExtension.h"
#include "behaviours/PositionExtension.h"
#include "behaviours/StretchingExtension.h"
#include "behaviours/SuckableExtension.h"
#include "behaviours/TeleporterExtension.h"
#include "behaviours/ThwackableExtension.h"
#include "behaviours/ThwackerExtension.h"
#include "behaviours/WalkingExtension.h"
#include "behaviours/WallExtension.h"
#include "data/LuaDataFile.h"
#include "behaviours/PhysicsExtension.h"
#include "unit/data/DataTestSupport.h"
#include "unit/behaviours/PlayLevel.h"

namespace zubo {
namespace {

using testing_support::ReadSettings;

// Casts an instantiated extension back to its concrete kind. static_cast does no check, so the
// caller must name the kind that made the pointer, and the pointer must not be empty.
template <class Kind>
Kind& As(std::unique_ptr<ObjectExtensionBase>& extension) {
    return static_cast<Kind&>(*extension);
}

// Every walking key goes in one table. A second table with only speed then shows that a read
// overwrites just the keys it contains.
TEST(ExtensionSettings, WalkingReadsEveryKeyAndKeepsTheSlopeInRadians) {
    WalkingExtension walking;
    ReadSettings(walking,
         "{ speed = 1.5, walking_offset = 24, collision_offet_x = 3, collision_offet_y = -4, length = 30,"
         " trip_force_x = 2, trip_force_y = -5, jump_force_x = 6, jump_force_y = -7, min_fall_time = 0.25,"
         " knockdown_velocity_threshold = 9, knockdown_force_x = 8, knockdown_force_y = -9, knockdown_anger = 100,"
         " doesJump = true, turnsAround = true, useRotation = true, isHit = true, max_degrees = 45 }");
    const WalkingExtension::Settings& s = walking.GetSettings();
    EXPECT_EQ(s.speed, 1.5f);
    EXPECT_EQ(s.walkingOffset, 24.0f);
    EXPECT_EQ(s.collisionOffsetX, 3.0f);
    EXPECT_EQ(s.collisionOffsetY, -4.0f);
    EXPECT_EQ(s.length, 30.0f);
    // Paired keys such as trip_force_x and trip_force_y arrive together as one Vector2.
    EXPECT_EQ(s.tripForce, Vector2(2, -5));
    EXPECT_EQ(s.jumpForce, Vector2(6, -7));
    EXPECT_EQ(s.minFallTime, 0.25f);
    EXPECT_EQ(s.knockdownVelocityThreshold, 9.0f);
    EXPECT_EQ(s.knockdownForce, Vector2(8, -9));
    EXPECT_EQ(s.knockdownAnger, 100);
    EXPECT_TRUE(s.doesJump && s.turnsAround && s.useRotation && s.isHit);
    // max_degrees is stored converted: 45 times 0.017453292 gives about 0.7854 radians, so the
    // comparison uses EXPECT_FLOAT_EQ rather than exact equality.
    EXPECT_FLOAT_EQ(s.maxSlope, 45.0f * 0.017453292f);
    // Reading settings leaves the walker in the Falling state.
    EXPECT_EQ(walking.GetState(), WalkingExtension::Falling);

    // Absent keys leave the values as they were, the slope included.
    ReadSettings(walking, "{ speed = 3 }");
    EXPECT_EQ(walking.GetSettings().speed, 3.0f);
    // The slope neither resets nor gets converted a second time when max_degrees is missing from
    // the table.
    EXPECT_FLOAT_EQ(walking.GetSettings().maxSlope, 45.0f * 0.017453292f);
}

// With nothing read, the constructor's values hold: a half-second minimum fall, zero speed and
// trip force, every behaviour flag off, and no surface.
TEST(ExtensionSettings, ConstructorValuesOfTheWalker) {
    WalkingExtension walking;
    const WalkingExtension::Settings& s = walking.GetSettings();
    EXPECT_EQ(s.minFallTime, 0.5f);
    EXPECT_EQ(s.speed, 0.0f);
    EXPECT_EQ(s.tripForce, Vector2());
    EXPECT_FALSE(s.doesJump || s.turnsAround || s.useRotation);
    EXPECT_EQ(walking.GetSurface(), nullptr);
}

// The stored counteraction is the negated percentage, so 0.5 becomes -0.5 and -1 becomes 1. An
// empty table leaves the earlier value as it is rather than negating it again.
TEST(ExtensionSettings, InternalForceNegatesOnlyAValueItRead) {
    InternalForceExtension force;
    ReadSettings(force, "{ counteractGravityPercent = 0.5 }");
    EXPECT_EQ(force.GetCounteraction(), -0.5f);
    ReadSettings(force, "{ }");
    EXPECT_EQ(force.GetCounteraction(), -0.5f);
    ReadSettings(force, "{ counteractGravityPercent = -1 }");
    EXPECT_EQ(force.GetCounteraction(), 1.0f);
}

// An arc shape restarts the marker at start_angle and steps by (end_angle - start_angle) / 108,
// here 1.08 / 108 = 0.01. Rereading with only a line shape restarts it at 0 with a step of 0.25,
// while the other keys stay.
TEST(ExtensionSettings, AttachmentHostsRestartTheirMarkerForTheShape) {
    CanHaveThingsAttachedExtension host;
    ReadSettings(host, "{ attacheable_type = 'cup', shape = 'arc', x_radius = 10, y_radius = 20, start_angle = 1,"
               " end_angle = 2.08, multiple = true }");
    EXPECT_EQ(host.GetSettings().attacheableType, "cup");
    EXPECT_EQ(host.GetSettings().xRadius, 10.0f);
    EXPECT_EQ(host.GetSettings().yRadius, 20.0f);
    EXPECT_TRUE(host.GetSettings().multiple);
    EXPECT_EQ(host.MarkerParameter(), 1.0f);
    EXPECT_FLOAT_EQ(host.MarkerStep(), 1.08f / 108.0f);
    ReadSettings(host, "{ shape = 'line' }");
    EXPECT_EQ(host.MarkerParameter(), 0.0f);
    EXPECT_EQ(host.MarkerStep(), 0.25f);
}

// Each of these kinds rebuilds part of its runtime state whenever settings are read, not only its
// settings.
TEST(ExtensionSettings, ReadingResetsTheRuntimeStateOfSomeKinds) {
    EaterExtension eater;
    ReadSettings(eater, "{ excess_frames = 2, frames_to_eat = 7, length_forward = 12.5, radius = 30 }");
    EXPECT_EQ(eater.GetSettings().excessFrames, 2);
    EXPECT_EQ(eater.GetSettings().framesToEat, 7);
    EXPECT_EQ(eater.GetSettings().lengthForward, 12.5f);
    EXPECT_EQ(eater.GetSettings().radius, 30.0f);
    // The eater's countdown starts from frames_to_eat, 7 here, and the eater is ready with nothing
    // found.
    EXPECT_EQ(eater.Countdown(), 7);
    EXPECT_TRUE(eater.IsReady());
    EXPECT_FALSE(eater.HasFound());

    ThwackerExtension thwacker;
    ReadSettings(thwacker, "{ length_forward = 20, radius = 25, danger_frames_start = 4, danger_frames_end = 8 }");
    EXPECT_EQ(thwacker.GetSettings().dangerFramesStart, 4);
    EXPECT_EQ(thwacker.GetSettings().dangerFramesEnd, 8);
    // The thwacker is put back to Waiting by the read.
    EXPECT_EQ(thwacker.GetState(), ThwackerExtension::Waiting);

    CanBeAttachedExtension attachable;
    // An attachment made before the read is dropped by ReadSettings, so afterwards the extension
    // reports no attachment and a host id of 0.
    attachable.SetAttachment(true, 12);
    ReadSettings(attachable, "{ attacheable_type = 'cup', must_be_attached = true, force_facing = true }");
    EXPECT_FALSE(attachable.IsAttached());
    EXPECT_EQ(attachable.AttachedTo(), 0);
    EXPECT_TRUE(attachable.GetSettings().mustBeAttached && attachable.GetSettings().forceFacing);
}

// An eleven-character emotion_name, "scaredy_cat", is cut to its first nine characters,
// "scaredy_c". The other keys read as given.
TEST(ExtensionSettings, TheEdiblesMoodNameHoldsNineCharacters) {
    EdibleExtension edible;
    ReadSettings(edible, "{ eaten_by_whale = true, eaten_by_happy = false, eaten_by_scared = true, eaten_by_angry = true,"
                 " emotion_name = 'scaredy_cat', emotion_value = 250 }");
    EXPECT_EQ(edible.GetSettings().emotionName, "scaredy_c");
    EXPECT_EQ(edible.GetSettings().emotionValue, 250);
    EXPECT_TRUE(edible.GetSettings().eatenByWhale && edible.GetSettings().eatenByScared);
    EXPECT_FALSE(edible.GetSettings().eatenByHappy);
    EXPECT_FALSE(edible.GetEaten());
}

// Each of these kinds only stores the keys it is given, apart from the few defaults checked below.
TEST(ExtensionSettings, PlainKindsReadTheirKeys) {
    PhysicsExtension physics;
    ReadSettings(physics, "{ mass = 2, restitution = 0.5, static_friction = 0.75, kinetic_friction = 0.25 }");
    EXPECT_EQ(physics.GetSettings().mass, 2.0f);
    EXPECT_EQ(physics.GetSettings().restitution, 0.5f);
    EXPECT_EQ(physics.GetSettings().staticFriction, 0.75f);
    EXPECT_EQ(physics.GetSettings().kineticFriction, 0.25f);
    // Collisions stay enabled after the physics settings are read.
    EXPECT_TRUE(physics.CollisionsEnabled());

    ClickableExtension clickable;
    ReadSettings(clickable, "{ use_zone_two = true, zone_two_left = 1, zone_two_top = 2, zone_two_right = 3,"
                    " zone_two_bottom = 4, zone_three_right = 9 }");
    // Zones one, two and three sit at indices 0, 1 and 2. Zone one was never enabled, and
    // zone_three_right is stored even though use_zone_three is absent.
    EXPECT_FALSE(clickable.GetSettings().zones[0].use);
    EXPECT_TRUE(clickable.GetSettings().zones[1].use);
    EXPECT_EQ(clickable.GetSettings().zones[1].left, 1.0f);
    EXPECT_EQ(clickable.GetSettings().zones[1].top, 2.0f);
    EXPECT_EQ(clickable.GetSettings().zones[1].right, 3.0f);
    EXPECT_EQ(clickable.GetSettings().zones[1].bottom, 4.0f);
    EXPECT_EQ(clickable.GetSettings().zones[2].right, 9.0f);

    LightingExtension lighting;
    ReadSettings(lighting, "{ light_enabled = true, red = 10, green = 20, blue = 30, outer_radius = 300, inner_radius = 50 }");
    EXPECT_TRUE(lighting.GetSettings().lightEnabled);
    EXPECT_EQ(lighting.GetSettings().green, 20);
    EXPECT_EQ(lighting.GetSettings().innerRadius, 50.0f);

    TeleporterExtension teleporter;
    ReadSettings(teleporter, "{ enabled = true, radius = 40, delay = 1.5, queue_size = 2, poofin_fx = 'in', poofout_fx = 'out' }");
    EXPECT_TRUE(teleporter.GetSettings().enabled);
    EXPECT_EQ(teleporter.GetSettings().delay, 1.5f);
    EXPECT_EQ(teleporter.GetSettings().queueSize, 2);
    EXPECT_EQ(teleporter.GetSettings().poofinFx, "in");
    EXPECT_EQ(teleporter.GetSettings().poofoutFx, "out");

    LevelEditorExtension editor;
    ReadSettings(editor, "{ rotate_divisions = 8, stretchable = true, main_character = true, immobile = true, locked = true,"
                 " selected = true, teleportable = true, blocks_items = true, select_sound = 'ding' }");
    const LevelEditorExtension::Settings& e = editor.GetSettings();
    EXPECT_EQ(e.rotateDivisions, 8);
    EXPECT_TRUE(e.stretchable && e.mainCharacter && e.immobile && e.locked && e.selected && e.teleportable &&
                e.blocksItems);
    EXPECT_EQ(e.selectSound, "ding");

    StretchingExtension plank;
    // Before any read, edge_anim holds the string "none".
    EXPECT_EQ(plank.GetSettings().edgeAnim, "none");
    ReadSettings(plank, "{ max_tiles = 6, explodable = true, edge_anim = 'DATA:Animations/edge.anim' }");
    EXPECT_EQ(plank.GetSettings().maxTiles, 6);
    EXPECT_TRUE(plank.GetSettings().explodable);

    FlyingExtension flying;
    ReadSettings(flying, "{ speed = 4, flip_when_collide = true }");
    EXPECT_EQ(flying.GetSettings().speed, 4.0f);
    EXPECT_TRUE(flying.GetSettings().flipWhenCollide);

    SuckableExtension suckable;
    ReadSettings(suckable, "{ tolerance = 0.75 }");
    EXPECT_EQ(suckable.GetSettings().tolerance, 0.75f);

    ThwackableExtension thwackable;
    ReadSettings(thwackable, "{ thwacked_by_puffbot = true }");
    EXPECT_TRUE(thwackable.GetSettings().thwackedByPuffbot);

    PositionExtension position;
    ReadSettings(position, "{ foreground = false, background = true }");
    EXPECT_FALSE(position.GetSettings().foreground);
    EXPECT_TRUE(position.GetSettings().background);

    WallExtension wall;
    ReadSettings(wall, "{ posx = 5, posy = -6 }");
    EXPECT_EQ(wall.GetSettings().posx, 5.0f);
    EXPECT_EQ(wall.GetSettings().posy, -6.0f);

    EmotionExtension emotion;
    ReadSettings(emotion, "{ emotion = 'scared' }");
    EXPECT_EQ(emotion.GetSettings().emotion, "scared");
}

// Instantiate copies the settings and some runtime state, restarts the state each kind treats as
// fresh, and sets its argument as the copy's owner.
TEST(ExtensionSettings, CopiesStartTheStateTheirKindsStartAfresh) {
    FlyingExtension flying;
    flying.SetState(FlyingExtension::FS_Up);
    ReadSettings(flying, "{ speed = 4 }");
    auto flyingCopy = flying.Instantiate(nullptr);
    // The flyer was in FS_Up, yet its copy starts in FS_Left and keeps the speed that was read.
    EXPECT_EQ(As<FlyingExtension>(flyingCopy).GetState(), FlyingExtension::FS_Left);
    EXPECT_EQ(As<FlyingExtension>(flyingCopy).GetSettings().speed, 4.0f);

    ThwackerExtension thwacker;
    thwacker.SetThwackSpeed(1.0f);
    thwacker.SetThwackSpeed(2.5f);
    auto thwackerCopy = thwacker.Instantiate(nullptr);
    // Both thwack speeds reach the copy, in the order they were set.
    EXPECT_EQ(As<ThwackerExtension>(thwackerCopy).ThwackSpeeds(), (std::vector<float>{1.0f, 2.5f}));

    LightingExtension lighting;
    lighting.SetSuppressed(true);
    auto lightingCopy = lighting.Instantiate(nullptr);
    // The copy gets no light of its own but keeps the suppressed flag.
    EXPECT_EQ(As<LightingExtension>(lightingCopy).LightHandle(), LightingExtension::kNoLight);
    EXPECT_TRUE(As<LightingExtension>(lightingCopy).Suppressed());

    TeleporterExtension teleporter;
    teleporter.SetPair(3, true);
    auto teleporterCopy = teleporter.Instantiate(nullptr);
    EXPECT_EQ(As<TeleporterExtension>(teleporterCopy).Colour(), 3);
    // The teleporter's pairing, colour 3 and the cloned flag, reaches the copy.
    EXPECT_TRUE(As<TeleporterExtension>(teleporterCopy).Cloned());

    Object* owner = reinterpret_cast<Object*>(&teleporter);  // only compared, never used
    EXPECT_EQ(teleporter.Instantiate(owner)->GetOwner(), owner);
}

// Saves the extension into a level-like file and loads it into another.
class SavedState : public testing::Test {
protected:
    // Builds Object.Extensions in a fresh writer and lets the extension add its own sub-table
    // inside. It then pops back to the top level and writes the Object table to path. The returned
    // file text lets tests look for exact lines, tabs included.
    std::string Save(ObjectExtensionBase& extension) {
        LuaDataFile writer;
        EXPECT_TRUE(writer.CreateForWriting(path));
        writer.NewTable("Object");
        EXPECT_TRUE(writer.PushTable("Object"));
        writer.NewTable("Extensions");
        EXPECT_TRUE(writer.PushTable("Extensions"));
        extension.Save(writer);
        writer.PopTable();
        writer.PopTable();
        EXPECT_TRUE(writer.WriteTable(path, "Object"));
        return testing_support::ReadFile(path);
    }
    // Reads the file that Save last wrote, descends into Object.Extensions and hands that table to
    // the extension. The final InGlobals check shows Load left the table stack as it found it. An
    // ASSERT_TRUE failure returns from this helper only, so the calling test carries on.
    void Load(ObjectExtensionBase& extension) {
        LuaDataFile reader(path);
        ASSERT_TRUE(reader.PushTable("Object"));
        ASSERT_TRUE(reader.PushTable("Extensions"));
        extension.Load(reader);
        reader.PopTable();
        reader.PopTable();
        EXPECT_TRUE(reader.InGlobals());
    }

    // Each test gets its own scratch directory, so level.lua holds only what that test saved.
    testing_support::ScratchDirectory scratch;
    std::string path = scratch / "level.lua";
};

TEST_F(SavedState, EditorFlagsTravelInTheLevelFile) {
    LevelEditorExtension editor;
    editor.GetSettings().immobile = true;
    editor.GetSettings().selected = true;
    const std::string text = Save(editor);
    EXPECT_NE(text.find("\t\tLevelEditor = \n\t\t{\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\t\t\timmobile = true,\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\t\t\tlocked = false,\n"), std::string::npos) << text;
    // The selected flag is set but never reaches the file.
    EXPECT_EQ(text.find("selected"), std::string::npos) << text;
    LevelEditorExtension loaded;
    // locked is set to true before loading, so the saved false visibly overwrites it.
    loaded.GetSettings().locked = true;
    Load(loaded);
    EXPECT_TRUE(loaded.GetSettings().immobile);
    EXPECT_FALSE(loaded.GetSettings().locked);
}

TEST_F(SavedState, AttachmentsTravelInTheLevelFile) {
    CanBeAttachedExtension attachable;
    attachable.SetAttachment(true, 42);
    const std::string text = Save(attachable);
    EXPECT_NE(text.find("\t\tCanBeAttached = \n"), std::string::npos) << text;
    // The attached id is written as a number with six decimals, 42.000000.
    EXPECT_NE(text.find("\t\t\tattached_to = 42.000000,\n"), std::string::npos) << text;
    CanBeAttachedExtension loaded;
    Load(loaded);
    EXPECT_TRUE(loaded.IsAttached());
    EXPECT_EQ(loaded.AttachedTo(), 42);

    CanHaveThingsAttachedExtension host;
    // Ids are saved as object0, object1 and object2 in list order.
    host.AttachedIds() = {7, 3, 11};
    const std::string hostText = Save(host);
    EXPECT_NE(hostText.find("\t\t\tobject0 = 7.000000,\n"), std::string::npos) << hostText;
    EXPECT_NE(hostText.find("\t\t\tobject2 = 11.000000,\n"), std::string::npos) << hostText;
    CanHaveThingsAttachedExtension loadedHost;
    // A stale id in the loading host shows that loading replaces the list rather than appending to
    // it.
    loadedHost.AttachedIds() = {99};
    Load(loadedHost);
    EXPECT_EQ(loadedHost.AttachedIds(), (std::vector<std::int32_t>{7, 3, 11}));
}

TEST_F(SavedState, TeleporterPairsAndPlatformImagesTravelInTheLevelFile) {
    TeleporterExtension teleporter;
    teleporter.SetPair(5, true);
    EXPECT_NE(Save(teleporter).find("\t\tTeleporterExtension = \n"), std::string::npos);
    TeleporterExtension loaded;
    Load(loaded);
    EXPECT_EQ(loaded.Colour(), 5);
    EXPECT_TRUE(loaded.Cloned());

    PlatformExtension platform;
    platform.SetBaseImage("DATA:Images/Platforms/rock.tga");
    // The image path is written as a Lua long string between double brackets.
    EXPECT_NE(Save(platform).find("\t\t\tbase_image = [[DATA:Images/Platforms/rock.tga]],\n"), std::string::npos);
    PlatformExtension loadedPlatform;
    Load(loadedPlatform);
    EXPECT_EQ(loadedPlatform.GetBaseImage(), "DATA:Images/Platforms/rock.tga");
}

TEST_F(SavedState, KindsWithoutSavedStateWriteNothingAndLoadWithoutTheirTable) {
    WalkingExtension walking;
    const std::string text = Save(walking);
    // A walker saves no table of its own, so Extensions stays empty. The loads below read that
    // same empty table.
    EXPECT_NE(text.find("\tExtensions = \n\t{\n\t},\n"), std::string::npos) << text;
    LevelEditorExtension editor;
    editor.GetSettings().locked = true;
    Load(editor);  // no "LevelEditor" table: nothing changes
    EXPECT_TRUE(editor.GetSettings().locked);
    CanBeAttachedExtension attachable;
    attachable.SetAttachment(true, 4);
    // A missing CanBeAttached table likewise keeps the attachment made before the load.
    Load(attachable);
    EXPECT_TRUE(attachable.IsAttached());
}

}  // namespace
}  // namespace zubo
