// What scripts see: every global function and class of the game, in every
// kind of script state; the failure texts of misuse; and calls on objects
// that no longer exist.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <luabind/detail/class_rep.hpp>

#include "data/LuaSandbox.h"
#include "data/PathAliases.h"
#include "unit/world/WorldTestSupport.h"

namespace zubo {
namespace {

// Every global function a script may call. CheckChunk requires each one to be a Lua function, and
// the win-condition test compares this list plus the class names against the allowlist.
const char* const kGlobalFunctions[] = {
    "World_ToggleSimulation", "World_IsSimulating", "World_Pause", "World_IsPaused", "World_SetGameSpeed",
    "World_SetWinFlag", "World_SetGravity", "World_ShowGoalBox", "World_SetFPS", "World_SetLevelModulate",
    "World_SetGlobalAmbient", "World_AddBackgroundImage", "World_AddForegroundImage", "World_GetObjects",
    "World_GetObjectByID", "World_CreateObject", "World_GetZubo", "World_ChangeEmotion", "World_Alert",
    "World_Scare", "World_CreateExplosion", "World_CreateEffect", "World_CreateLight", "World_MoveLight",
    "World_LightExists", "World_RemoveLight", "World_SetLightAttenuation", "World_IsInMainMenu",
    "World_IsInLevelEditor", "World_AllLevelsComplete", "World_SaveLevel", "World_StartLevelEditor",
    "World_ShowDialog", "World_ShowDialogs", "World_DoString", "Creator_Undo", "Creator_Redo", "CheckWalker",
    "Sound_PlayMusic", "Sound_SetMusicVolume", "Sound_CreateSound", "Sound_StopAll", "Print",
    "ToggleForceReload", "Profile", "MemDump", "Debug_DrawText", "Debug_DrawLine", "Debug_ShowWinCond",
    "Debug_ShowActions", "Debug_ShowLights", "Debug_DrawEatingArea", "Debug_Attachments", "Debug_WorldSpace",
    "Debug_MousePos", "Debug_Anims", "Debug_FrameRate", "Debug_ShowGUID", "Debug_ShowMemInfo",
    "Debug_ShowParticles", "Debug_ShowWalkers", "Debug_ShowWalkable", "Debug_ShowFacing", "Debug_CollisionZones",
    "Debug_Collisions", "FX_SpawnEffect", "LoadFile", "UI_ReloadGUI", "UI_DebugRender", "UI_DebugEvents",
    "Input_GetMousePos", "Input_SetMousePos", "Bind", "World_GetSuckables",
};

// A script class and the method names its luabind class table must hold. An empty list requires
// only that the class exists.
struct ClassMethods {
    const char* name;
    std::vector<const char*> methods;
};

const ClassMethods kClasses[] = {
    {"Object",
     {"GetPosition", "GetVelocity", "GetFacing", "SetPosition", "ForcePosition", "SetFacing", "SetScale",
      "ApplyImpulse", "GetFlipped", "GetVisibility", "IsVisibile", "IsWalker", "SetFlipped", "SetVisibility",
      "SetUpdate", "EnablePhysics", "EnableCollisions", "GetBlueprintName", "GetID", "SetMotion", "SetAltCollision",
      "CreateEffect", "KillMe", "GetMotionModel", "GetCollisionReports", "GetWalkingExtension",
      "GetThwackerExtension", "GetEdibleExtension", "GetSuckableExtension", "GetFlyingExtension",
      "GetLightingExtension", "GetTeleporterExtension", "GetHoldingExtension", "GetRollingExtension", "HoldObject",
      "IsHolding", "ReleaseAll", "IsRolling"}},
    {"WalkingExtension", {"SetWalkSpeed", "SetNoWalkFrame", "KnockDown", "Reset"}},
    {"ThwackerExtension", {"SetThwackSpeed"}},
    {"EdibleExtension", {"GetEaten"}},
    {"LightingExtension", {"IsLit"}},
    {"SuckableExtension", {"WasRecentlySucked", "SetSucked"}},
    {"RollingExtension", {"IsRolling"}},
    {"HoldingExtension", {"IsHolding", "HoldObject", "ReleaseAll"}},
    {"FlyingExtension", {"SetState", "GetState"}},
    {"TeleporterExtension", {"ReleaseObject"}},
    {"Animation", {"GetCurrentFrameIndex", "FrameCount", "SetCurrentFrameIndex", "AddDistortion", "ClearDistortions"}},
    {"Motion", {"GetCurrentAnimName", "GetCurrentAnim"}},
    {"MotionModel",
     {"GetCurrentMotion", "GetCurrentMotionName", "GetDefaultMotionName", "GetMotion", "PushMotion", "PopMotion"}},
    {"FXHandle", {"IsValid", "SetFlipped", "GetFlipped", "Stop"}},
    {"FXParticle",
     {"IsValid", "SetModulate", "GetModulate", "GetFacing", "SetFacing", "Displace", "GetPosition",
      "GetPrevPosition", "SetPosition", "GetScale", "SetScale", "GetVelocity", "SetVelocity", "Rotate"}},
    {"FXParticles", {"GetParticles"}},
    {"CustomSpawnPolicy", {"SpawnParticle"}},
    {"CustomPatternPolicy", {}},
    {"SoundHandle", {"StopPatch"}},
    {"Vector2", {"Length", "LengthSqr", "Normalize", "Dot", "PerpDot"}},
    {"Colour", {}},
    {"CollisionReport", {}},
};

// The methods of a script class: luabind keeps them in the class's table.
std::string MissingMethods(lua_State* L, const ClassMethods& c) {
    std::string missing;
    lua_getglobal(L, c.name);
    // luabind stores a class as a class_rep userdata under its global name. Anything else,
    // including nil, counts as the whole class missing.
    auto* rep = lua_isuserdata(L, -1) ? static_cast<luabind::detail::class_rep*>(lua_touserdata(L, -1)) : nullptr;
    lua_pop(L, 1);
    // The name is returned alone with a trailing space, so results from several classes
    // concatenate into one space-separated list.
    if (!rep) return std::string(c.name) + " ";
    // Pushes the class's method table. Each lookup below pushes one value, nil when the method is
    // absent, and pops it at once, so the table stays at index -1 until the final pop leaves the
    // stack as it was.
    rep->get_table(L);
    for (const char* method : c.methods) {
        lua_getfield(L, -1, method);
        if (lua_isnil(L, -1)) missing += std::string(c.name) + "." + method + " ";
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return missing;
}

// A chunk that leaves in `missing` every name the state lacks.
std::string CheckChunk() {
    // Sets missing to empty and defines a local need that appends the name and a space when its
    // check fails. A fully stocked state therefore leaves missing empty.
    std::string text = "missing = '' local function need(ok, name) if not ok then missing = missing .. name .. ' ' end end\n";
    for (const char* name : kGlobalFunctions)
        text += std::string("need(type(") + name + ") == 'function', '" + name + "')\n";
    // Only the presence of each class is checked in Lua; MissingMethods checks the method tables
    // from C++.
    for (const ClassMethods& c : kClasses) text += std::string("need(") + c.name + " ~= nil, '" + c.name + "')\n";
    // Also checks the numeric constants scripts rely on: FlyingExtension's four states numbered 0
    // to 3 with a count of 4, and the three Layers numbered 0 to 2.
    text += "need(FlyingExtension.FS_Up == 0 and FlyingExtension.FS_Down == 1 and FlyingExtension.FS_Left == 2 "
            "and FlyingExtension.FS_Right == 3 and FlyingExtension.FS_Count == 4, 'FlyingExtension constants')\n"
            "need(Layers ~= nil and Layers.BACKGROUND == 0 and Layers.MIDGROUND == 1 and Layers.FOREGROUND == 2, "
            "'Layers')\n";
    return text;
}

class ScriptNamesTest : public testing_support::WorldFixture {
protected:
    // Runs the check chunk in the given state, reads back missing and appends every class method
    // gap found through luabind. The default "<not run>" makes the result non-empty if the chunk
    // never set missing, so a state that failed to run cannot pass.
    std::string Missing(LuaDataFile& state) {
        EXPECT_TRUE(state.RunString(CheckChunk()));
        std::string missing = "<not run>";
        state.GetString("missing", missing);
        for (const ClassMethods& c : kClasses) missing += MissingMethods(state.State(), c);
        return missing;
    }
};

TEST_F(ScriptNamesTest, EveryKindOfStateSeesTheWholeLibrary) {
    // The global state, an object's own state, a screen's state and a win
    // condition's state (a level file's rules).
    EXPECT_EQ(Missing(global->File()), "") << "global state";
    // An object gets its own script state, reached through Script().Data(), separate from the
    // global one.
    Object* object = Create("wall");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(Missing(object->Script().Data()), "") << "object state";
    Screen screen;
    // A screen loaded from a GUI script has a third kind of state, read through Reader().
    ASSERT_TRUE(screen.Load("DATA:GUI/Builder_Screen.lua"));
    EXPECT_EQ(Missing(screen.Reader()), "") << "screen state";
}

// A win condition's state (a level file's rules) holds the names of the
// allowlist and none of the others.
TEST_F(ScriptNamesTest, AWinConditionSeesTheAllowlistOnly) {
    // A minimal win file, enough for the state to run a level's rules.
    WriteLevelFile("w.win", "x = 1");
    LuaDataFile win;
    // The state is given the trust that its path earns, then loaded with the goal utilities and
    // the level's win file, as a level's rules would be.
    win.NewState(TrustForPath(ResolvePath("LEVELS:Game/w.win")));
    ASSERT_TRUE(win.RunFile(ResolvePath("DATA:Levels/Utility/GoalUtils.lua")));
    ASSERT_TRUE(win.RunFile(ResolvePath("LEVELS:Game/w.win")));
    std::size_t count = 0;
    // SharedNames returns the allowlist as an array and writes its length into count.
    const SharedName* names = SharedNames(count);
    std::set<std::string> allowed;
    for (std::size_t i = 0; i < count; ++i) allowed.insert(names[i].name);
    std::vector<std::string> all(std::begin(kGlobalFunctions), std::end(kGlobalFunctions));
    for (const ClassMethods& c : kClasses) all.push_back(c.name);
    int given = 0;
    for (const std::string& name : all) {
        lua_getglobal(win.State(), name.c_str());
        const bool present = !lua_isnil(win.State(), -1);
        lua_pop(win.State(), 1);
        // Both directions are checked: an allowlisted name must be present, and a name off the
        // list must be nil.
        EXPECT_EQ(present, allowed.count(name) == 1) << name;
        given += present;
    }
    // The level's own functions are there: objects, the win flag, effects.
    EXPECT_GT(given, 20);
    // An allowed class must also come with its full method table, not just its name.
    for (const ClassMethods& c : kClasses)
        if (allowed.count(c.name)) {
            EXPECT_EQ(MissingMethods(win.State(), c), "") << c.name;
        }
}

TEST_F(ScriptNamesTest, MisuseIsReportedAndDoesNothing) {
    // The editor level already holds Zubo; the wall is added and flushed so it becomes the level's
    // second object.
    LevelEditor& editor = StartEditor();
    editor.Objects().AddObject(Create("wall"));
    editor.Objects().Flush();
    // Every case below must leave the manager's object count unchanged.
    const std::size_t objectsBefore = manager->AllObjects().size();
    struct Case {
        const char* code;
        const char* message;  // null: no message, only the result below
        const char* result;   // Lua expression that must hold afterwards
    };
    // Each case runs code that must still succeed as a chunk, may log a message, and must then
    // satisfy a Lua expression. Gravity 150 fails the [-100,100] range check. Gravity 10 passes
    // that check but is refused because the editor is not a run. A volume of -10001 is one below
    // the allowed [-10000,0].
    const Case cases[] = {
        {"World_SetWinFlag()", "World_SetWinFlag called when not simulating!", "true"},
        {"made = World_CreateObject('wall', Vector2(10, 10))", nullptr, "made == nil"},
        {"World_ShowDialogs('Tip', 0)", nullptr, "true"},
        {"World_ShowDialog('NoSuchDialog')", "Dialog: NoSuchDialog does not exist!", "true"},
        {"World_SetLightAttenuation(4321, 1, 2, 3)", nullptr, "not World_LightExists(4321)"},
        {"for o in World_GetObjects() do if o:GetBlueprintName() == 'wall' then wall = o end end "
         "answer = CheckWalker(World_GetZubo(), wall)",
         nullptr, "wall ~= nil and answer == false"},
        {"World_SetGravity(150, 10)", "invalid gravity 150. [-100,100]", "true"},
        {"World_SetGravity(10, 10)", "can only set gravity during simulation", "true"},
        {"Sound_SetMusicVolume(-10001)", "Invalid amplitude -10001. Allowable amplitude is [-10000,0]", "true"},
        {"handle = World_CreateEffect('nosuchfx', Vector2(0, 0))", nullptr, "not handle:IsValid()"},
        {"inEditor = World_IsInLevelEditor()", nullptr, "inEditor == true"},
        {"Creator_Undo()", nullptr, "true"},
    };
    // A fresh LogRecorder for each case keeps one case's message from satisfying the next.
    for (const Case& c : cases) {
        testing_support::LogRecorder log;
        ASSERT_TRUE(global->RunString(c.code, false)) << c.code;
        if (c.message) {
            EXPECT_TRUE(log.Contains(c.message)) << c.code;
        }
        // The result expression is stored in the global ok and read back; ok stays false if the
        // read fails, so the case fails too.
        ASSERT_TRUE(global->RunString(std::string("ok = ") + c.result, false)) << c.code;
        bool ok = false;
        global->File().GetBoolean("ok", ok);
        EXPECT_TRUE(ok) << c.code << " then " << c.result;
    }
    EXPECT_EQ(manager->AllObjects().size(), objectsBefore);  // nothing was made
    EXPECT_EQ(editor.Objects().GetObjects().size(), 2u);  // Zubo and the wall

    // Without an editing mode.
    world->Stop();
    testing_support::LogRecorder log;
    ASSERT_TRUE(global->RunString("World_IsInLevelEditor() Creator_Undo() World_SaveLevel()", false));
    EXPECT_TRUE(log.Contains("World_IsInLevelEditor: not in creator"));
    EXPECT_TRUE(log.Contains("trying to undo when not in creator"));
    EXPECT_TRUE(log.Contains("trying to save when not in creator"));
}

// Here the chunk itself fails: RunString returns false and the log names the call. The cases cover
// a wrong argument type, an extra argument, and dot-call syntax with nil as self.
TEST_F(ScriptNamesTest, CallsThatRaiseScriptErrors) {
    StartEditor();
    struct Case {
        const char* code;
        const char* error;
    };
    const Case cases[] = {
        {"World_GetZubo():IsRolling()", "Error calling Object:IsRolling"},
        {"World_SetGravity('high')", "World_SetGravity"},
        {"World_GetZubo():SetPosition(1, 2, 3)", "SetPosition"},
        {"World_GetZubo().GetPosition(nil)", "GetPosition"},
    };
    for (const Case& c : cases) {
        testing_support::LogRecorder log;
        EXPECT_FALSE(global->RunString(c.code, false)) << c.code;
        EXPECT_TRUE(log.Contains(c.error)) << c.code;
    }
}

TEST_F(ScriptNamesTest, ReferencesKeptPastTheObjectRaiseErrors) {
    LevelEditor& editor = StartEditor();
    Object* wall = Create("wall");
    editor.Objects().AddObject(wall);
    editor.Objects().Flush();
    // Keeps the second object from World_GetObjects, Zubo's walking extension and Zubo himself in
    // globals. It calls GetPosition once while they are alive, so the failures later come from
    // deletion alone.
    ASSERT_TRUE(global->RunString("kept = World_GetObjects()[2] walking = World_GetZubo():GetWalkingExtension() "
                                  "zubo = World_GetZubo() kept:GetPosition()",
                                  false));
    editor.ClearLevel();  // every object of the level is deleted
    struct Case {
        const char* code;
        const char* error;
    };
    // After ClearLevel, each call through a kept reference fails and the message names the class
    // and method. This holds for extension references too, and for deleted objects passed as
    // arguments to a global function.
    const Case cases[] = {
        {"kept:GetPosition()", "Object:GetPosition on a deleted object"},
        {"kept:SetVisibility(false)", "Object:SetVisibility on a deleted object"},
        {"kept:GetCollisionReports()", "Object:GetCollisionReports on a deleted object"},
        {"walking:Reset()", "WalkingExtension:Reset on a deleted object"},
        {"CheckWalker(zubo, zubo)", "on a deleted object"},
    };
    for (const Case& c : cases) {
        testing_support::LogRecorder log;
        EXPECT_FALSE(global->RunString(c.code, false)) << c.code;
        EXPECT_TRUE(log.Contains(c.error)) << c.code;
    }
}

}  // namespace
}  // namespace zubo
