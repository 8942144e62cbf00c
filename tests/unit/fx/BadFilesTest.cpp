// Broken effect files: each gives a warning that names the file and a
// stand-in ("BadFX") or a clamped effect, and the game goes on.

#include <string>
#include <vector>

#include "data/LuaSandbox.h"
#include "unit/fx/FxTestSupport.h"

namespace zubo::testing_support {
namespace {

// One broken-file scenario. warning is a fragment looked for in the log, and nullptr skips that
// check.
struct BadCase {
    const char* name;
    std::string text;     // "" writes no file at all
    const char* warning;  // a fragment of the expected warning
    bool standIn;         // BadFX runs in its place
};

// A valid Particles entry, reused so that each case carries only one fault.
const std::string kStar = "animation = 'DATA:Animations/Particles/star.anim'";

// Files that fail while loading expect BadFX to run under the handle: missing, bad or absent type,
// missing tables, unparsable Lua, an overlong animation name. Files loaded with a correction keep
// the name "broken", as do Custom files that fail only when their functions run. Corrections
// include a clamped spawn_number, particle_placement reset to 2, or no animation.
std::vector<BadCase> BadFileCases() {
    return {
        {"missing", "", "broken: broken does not exist!", true},
        {"no effect table", "Something = { FXType = 'Smoke' }\n", "broken:  is not a valid FXType!", true},
        {"no type", "Effect = { Data = { Particles = { " + kStar + " } } }\n", "broken:  is not a valid FXType!", true},
        {"unknown type", "Effect = { FXType = 'Fireworks', Data = { Particles = { " + kStar + " } } }\n",
         "broken: Fireworks is not a valid FXType!", true},
        {"type not a string", "Effect = { FXType = { 1, 2 }, Data = { Particles = { " + kStar + " } } }\n",
         "is not a valid FXType!", true},
        {"no data", "Effect = { FXType = 'Smoke' }\n", "broken: No Particles table! Old version?", true},
        {"no particles", "Effect = { FXType = 'Spark', Data = { spawn_rate = 1, spawn_number = 2 } }\n",
         "broken: No Particles table! Old version?", true},
        {"particles not a table", "Effect = { FXType = 'Rain', Data = { Particles = 'rain' } }\n",
         "broken: No Particles table! Old version?", true},
        {"custom without functions", "Effect = { FXType = 'Custom', Data = {} }\nfunction UpdateSpawn() end\n",
         "broken: No update function!", true},
        {"not Lua at all", "Effect = { FXType = 'Smoke', Data = { ((( \n", "broken", true},
        {"a million particles",
         "Effect = { FXType = 'Smoke', Data = { spawn_rate = 0, spawn_number = 1000000, Particles = { " + kStar +
             " } } }\n",
         "DATA:Effects/broken.lua: spawn_number 1000000 is more than 500; using 500", false},
        {"negative count",
         "Effect = { FXType = 'Smoke', Data = { spawn_rate = 0, spawn_number = -7, Particles = { " + kStar + " } } }\n",
         "DATA:Effects/broken.lua: spawn_number -7 is below 0; using 0", false},
        {"no animation", "Effect = { FXType = 'Smoke', Data = { spawn_rate = 1, spawn_number = 1, Particles = {} } }\n",
         "DATA:Effects/broken.lua: particles without animation", false},
        {"layer out of range",
         "Effect = { FXType = 'Smoke', Data = { spawn_rate = 1, spawn_number = 1, Particles = { " + kStar +
             ", particle_placement = 7 } } }\n",
         "DATA:Effects/broken.lua: particle_placement 7 is not 0, 1 or 2; using 2", false},
        {"animation name too long",
         "Effect = { FXType = 'Smoke', Data = { spawn_rate = 1, spawn_number = 1, Particles = { animation = '" +
             std::string(300, 'a') + "' } } }\n",
         "broken: fixed_string_base copy", true},
        {"script error", R"(
Effect = { FXType = "Custom", Data = {} }
function UpdateSpawn( policy, dt, particles, origin, owner ) error( "out of sparks" ) end
function UpdatePattern( policy, dt, particles, origin, owner ) end
)",
         "broken: error calling function UpdateSpawn", false},
        {"spawning from a missing template", R"(
Effect = { FXType = "Custom", Data = {} }
function UpdateSpawn( policy, dt, particles, origin, owner )
	got = policy:SpawnParticle( "Nowhere", origin )
end
function UpdatePattern( policy, dt, particles, origin, owner ) end
)",
         nullptr, false},
    };
}

class BadEffectFiles : public EffectsWorld {};

TEST_F(BadEffectFiles, WarnNameTheFileAndGoOn) {
    // The engine is rebuilt, the last case's broken.lua is removed and the cache is cleared, so
    // nothing loaded earlier is reused. A case with empty text then finds no file.
    for (const BadCase& c : BadFileCases()) {
        SCOPED_TRACE(c.name);
        MakeEngine();
        std::filesystem::remove(effectsDir / "broken.lua");
        if (!c.text.empty()) WriteEffect("broken", c.text);
        cache.Clear();
        LogRecorder log;
        // The handle is expected to be valid even for a broken file, because BadFX is started
        // under it.
        const FXHandle handle = StartEffect("broken", nullptr, Vector2(100, 100));
        ASSERT_TRUE(handle.IsValid());
        EXPECT_EQ(fx->Find(handle.Effect())->Name(), c.standIn ? "BadFX" : "broken");
        // Thirty frames run the spawning and any Custom functions. The particle count must stay
        // within kMaxSpawnNumber per frame, and drawing layers 0 to 2 must cope with whatever was
        // loaded.
        Run(30);
        if (c.warning) {
            EXPECT_TRUE(log.Contains(c.warning)) << (log.texts.empty() ? "(nothing logged)" : log.texts.back());
        }
        EXPECT_LE(fx->ParticleCount(), FXEngine::kMaxSpawnNumber * 30u);
        for (int layer = 0; layer < 3; ++layer) fx->Draw(*engine, layer);
    }
}

// spawn_number 1000000 is clamped to kMaxSpawnNumber, so after one frame exactly that many
// particles exist.
TEST_F(BadEffectFiles, AMillionParticlesAreClampedToOneBurstOfTheMost) {
    WriteEffect("flood", "Effect = { FXType = 'Spiral', Data = { spawn_rate = 10, spawn_number = 1000000,"
                         " Particles = { animation = 'DATA:Animations/Particles/star.anim' } } }\n");
    const FXHandle handle = StartEffect("flood", nullptr, Vector2(0, 0));
    Run(1);
    EXPECT_EQ(fx->Find(handle.Effect())->Particles().Particles().size(),
              static_cast<std::size_t>(FXEngine::kMaxSpawnNumber));
}

// The warning names the requested path twice, once as the label and once in the message. BadFX
// then has particles within two frames.
TEST_F(BadEffectFiles, AMissingEffectRunsTheStandInAndSaysSo) {
    LogRecorder log;
    const FXHandle handle = StartEffect("Thwack/no_such_thing", nullptr, Vector2(10, 20));
    EXPECT_TRUE(log.Has("Warning: Thwack/no_such_thing: Thwack/no_such_thing does not exist!"));
    ASSERT_TRUE(handle.IsValid());
    EXPECT_EQ(fx->Find(handle.Effect())->Name(), "BadFX");
    Run(2);
    EXPECT_FALSE(fx->Find(handle.Effect())->Particles().Particles().empty());
}

// An effect is named, not found by path: a name that leaves the effect folder
// is refused before any file runs, and the stand-in plays.
TEST_F(BadEffectFiles, AnEffectNameThatIsAPathIsRefused) {
    // A real effect file just outside the effects folder, so a name that climbed out would reach
    // an existing file.
    const std::filesystem::path planted = effectsDir.parent_path() / "planted.lua";
    std::ofstream(planted) << "Effect = { FXType = 'Spiral', Data = {} }\nRan = true\n";
    // A relative climb, an absolute path and an alias are each logged with the name quoted, and
    // BadFX plays under a valid handle.
    for (const char* name : {"../planted", "/tmp/planted", "LEVELS:Game/x"}) {
        LogRecorder log;
        const FXHandle handle = StartEffect(name, nullptr, Vector2(10, 20));
        EXPECT_TRUE(log.Contains(std::string("Refusing the effect name \"") + name + "\"")) << name;
        ASSERT_TRUE(handle.IsValid()) << name;
        EXPECT_EQ(fx->Find(handle.Effect())->Name(), "BadFX") << name;
    }
}

// With BadFX.lua removed, nothing can replace the missing effect. The handle is invalid with
// Effect() 0, and after three frames the engine holds no effects.
TEST_F(BadEffectFiles, WithoutAStandInNothingStartsAndTheGameGoesOn) {
    std::filesystem::remove(effectsDir / "BadFX.lua");
    LogRecorder log;
    const FXHandle handle = StartEffect("nothing", nullptr, Vector2(0, 0));
    EXPECT_FALSE(handle.IsValid());
    EXPECT_EQ(handle.Effect(), 0u);
    EXPECT_TRUE(log.Contains("Failed to load default FX: BadFX does not exist!"));
    Run(3);
    EXPECT_TRUE(fx->Effects().empty());
}

// The unknown fade 'wobbly' logs a warning and means no fade, so the first particle's alpha is
// still exactly 1 after ten frames.
TEST_F(BadEffectFiles, ABadFadeNameMeansNoFade) {
    WriteEffect("odd", "Effect = { FXType = 'Spiral', Data = { spawn_rate = 10, spawn_number = 1,"
                       " Particles = { animation = 'DATA:Animations/Particles/star.anim', life = 1, fade = 'wobbly' } } }\n");
    LogRecorder log;
    const FXHandle handle = StartEffect("odd", nullptr, Vector2(0, 0));
    EXPECT_TRUE(log.Contains("FX: bad fade type. Defaulting to none."));
    Run(10);
    EXPECT_EQ(fx->Find(handle.Effect())->Particles().Particles()[0]->Alpha(), 1.0f);
}

// The run limit is lowered to 0.2 so the endless loop in UpdatePattern is stopped. The effect is
// then ended, leaving the handle invalid, and the previous limit is restored at the end.
TEST_F(BadEffectFiles, AScriptThatNeverEndsIsStopped) {
    const double limit = LuaRunLimit();
    SetLuaRunLimit(0.2);
    WriteEffect("spin", R"(
Effect = { FXType = "Custom", Data = {} }
function UpdateSpawn( policy, dt, particles, origin, owner ) end
function UpdatePattern( policy, dt, particles, origin, owner ) while true do end end
)");
    LogRecorder log;
    const FXHandle handle = StartEffect("spin", nullptr, Vector2(0, 0));
    Run(2);
    EXPECT_FALSE(handle.IsValid());
    EXPECT_TRUE(log.Contains("spin: error calling function UpdatePattern"));
    SetLuaRunLimit(limit);
}

}  // namespace
}  // namespace zubo::testing_support
