// How effects live and end: on objects that are deleted, by their life, by
// Stop, while the game is paused; lights, sounds, drawing and the bound on
// the number of particles.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "graphics/Lights.h"
#include "unit/fx/FxTestSupport.h"

namespace zubo::testing_support {
namespace {

class EffectLife : public EffectsWorld {};

TEST_F(EffectLife, AnEffectOnAnObjectEndsWhenTheObjectIsDeleted) {
    Object* owner = Create("crate");
    ASSERT_NE(owner, nullptr);
    // One burst of 2 every 0.1 s, so Run(10) leaves particles to check after the owner goes.
    WriteEffect("riding", RateEffect("Smoke", "spawn_rate = 0.1, spawn_number = 2"));
    const FXHandle handle = StartEffect("riding", owner, owner->GetPosition());
    // An unowned copy of the same effect, which must outlive the owner's deletion.
    const FXHandle loose = StartEffect("riding", nullptr, Vector2(10, 10));
    Run(10);
    ASSERT_TRUE(handle.IsValid());
    ASSERT_FALSE(fx->Find(handle.Effect())->Particles().Particles().empty());

    manager->DeleteObject(owner);
    EXPECT_FALSE(handle.IsValid());
    // The ended effect is removed from the list at the next update. Only the unowned one is left.
    Run(1);
    EXPECT_EQ(fx->Find(handle.Effect()), nullptr);
    EXPECT_EQ(fx->Effects().size(), 1u);
    EXPECT_TRUE(loose.IsValid());
    // Its particles are gone from the drawing too: only the loose effect's.
    engine->calls.clear();
    // Each live particle gives one draw call over the three layers. The count therefore equals the
    // unowned effect's particles, and none of the ended effect's are drawn.
    for (int layer = 0; layer < 3; ++layer) fx->Draw(*engine, layer);
    EXPECT_EQ(engine->calls.size(), fx->Find(loose.Effect())->Particles().Particles().size());
    // A handle to the ended effect stays harmless.
    Run(3);
    // A copy of the handle to the removed effect: Stop and SetFlipped do nothing, and GetFlipped
    // reads false.
    FXHandle stale = handle;
    stale.Stop(true);
    stale.SetFlipped(true);
    EXPECT_FALSE(stale.GetFlipped());
}

TEST_F(EffectLife, AnEffectOnAKilledObjectEndsAtItsNextUpdate) {
    Object* owner = Create("crate");
    WriteEffect("riding", RateEffect("Smoke", "spawn_rate = 0.1, spawn_number = 1"));
    const FXHandle handle = StartEffect("riding", owner, owner->GetPosition());
    Run(2);
    // Unlike DeleteObject, KillMe leaves the handle valid until the update that follows.
    owner->KillMe();
    Run(1);
    EXPECT_FALSE(handle.IsValid());
    EXPECT_TRUE(fx->Effects().empty());
}

TEST_F(EffectLife, AnEffectWithoutLifeRunsUntilStopped) {
    WriteEffect("endless", RateEffect("Smoke", "spawn_rate = 0.5, spawn_number = 1"));
    const FXHandle graceful = StartEffect("endless", nullptr, Vector2(0, 0));
    const FXHandle abrupt = StartEffect("endless", nullptr, Vector2(0, 0));
    Run(30 * 60);  // a minute
    EXPECT_TRUE(graceful.IsValid());
    EXPECT_TRUE(abrupt.IsValid());

    // Stop is called on a temporary copy because the handles are const. Stop(false) invalidates at
    // once, and the update after removes the effect.
    FXHandle(abrupt).Stop(false);
    EXPECT_FALSE(abrupt.IsValid());
    Run(1);
    EXPECT_EQ(fx->Find(abrupt.Effect()), nullptr);

    // Stop(true) ends spawning but keeps the effect and its particles for about 2 s. At 59 steps
    // (1.97 s) it is still valid; at 61 steps it is gone.
    FXHandle(graceful).Stop(true);
    const std::size_t particles = fx->Find(graceful.Effect())->Particles().Particles().size();
    Run(59);  // 1.97 s: still there, spawning no more
    ASSERT_TRUE(graceful.IsValid());
    EXPECT_FALSE(fx->Find(graceful.Effect())->Spawning());
    // An unchanged count means no new bursts came and no particle was removed in those 59 steps.
    EXPECT_EQ(fx->Find(graceful.Effect())->Particles().Particles().size(), particles);
    Run(2);  // 2.03 s
    EXPECT_FALSE(graceful.IsValid());
}

TEST_F(EffectLife, AnEffectEndsWhenItsLifeRunsOut) {
    // An effect life of 0.5 s: still valid after 14 steps (0.467 s), and ended and removed after
    // 16 (0.533 s).
    WriteEffect("brief", RateEffect("Smoke", "life = 0.5, spawn_rate = 0.1, spawn_number = 1"));
    const FXHandle handle = StartEffect("brief", nullptr, Vector2(0, 0));
    Run(14);  // 0.467 s
    EXPECT_TRUE(handle.IsValid());
    Run(2);   // 0.533 s
    EXPECT_FALSE(handle.IsValid());
    EXPECT_TRUE(fx->Effects().empty());
}

TEST_F(EffectLife, WhilePausedOnlyInterfaceEffectsRun) {
    // The two files differ only in GUIEffect = true. A spawn_rate of 100 gives a single burst, in
    // the first update, at the origin.
    WriteEffect("world", RateEffect("Smoke", "spawn_rate = 100, spawn_number = 1"));
    WriteEffect("gui",
                "Effect = { FXType = 'Smoke', GUIEffect = true, Data = { spawn_rate = 100, spawn_number = 1,"
                " Particles = { animation = 'DATA:Animations/Particles/star.anim' } } }");
    const FXHandle world = StartEffect("world", nullptr, Vector2(0, 500));
    const FXHandle gui = StartEffect("gui", nullptr, Vector2(0, 500));
    Run(1);
    Run(10, kStep, true);
    const auto y = [&](const FXHandle& h) { return fx->Find(h.Effect())->Particles().Particles()[0]->GetPosition().y; };
    // Smoke rises 4 units per update that runs it, the spawning update included. The world
    // particle moved only in the one unpaused update: 500 - 4 = 496. The interface particle moved
    // in all 11: 500 - 44 = 456.
    EXPECT_FLOAT_EQ(y(world), 496.0f);
    EXPECT_FLOAT_EQ(y(gui), 456.0f);
    // Paused effects still end when stopped at once.
    FXHandle(world).Stop(false);
    // Even a paused update removes an effect stopped with Stop(false).
    Run(1, kStep, true);
    EXPECT_EQ(fx->Find(world.Effect()), nullptr);
}

TEST_F(EffectLife, StopAllEndsEveryEffect) {
    WriteEffect("endless", RateEffect("Smoke", "spawn_rate = 0.5, spawn_number = 1"));
    std::vector<FXHandle> handles;
    for (int i = 0; i < 5; ++i) handles.push_back(StartEffect("endless", nullptr, Vector2(0, 0)));
    // Every handle is invalid as soon as StopAll returns. The single update after it removes all
    // effects and every particle.
    fx->StopAll();
    for (const FXHandle& h : handles) EXPECT_FALSE(h.IsValid());
    Run(1);
    EXPECT_TRUE(fx->Effects().empty());
    EXPECT_EQ(fx->ParticleCount(), 0u);
}

TEST_F(EffectLife, ParticlesFadeByTheirLifeAndImmortalOnesStayOpaque) {
    struct FadeCase {
        const char* particles;
        float expectedAlpha;  // after 15 of 30 updates (half the life)
        int layer;
    };
    // Alpha after half a life of 1 s: linear gives 0.5; quadratic gives sqrt(0.5), here named in
    // upper case; 'none' keeps 1; a life of 0 never fades. particle_placement picks the draw
    // layer, and without it the particle goes to layer 2.
    const std::vector<FadeCase> cases = {
        {"life = 1, fade = 'linear', particle_placement = 0", 0.5f, 0},
        {"life = 1, fade = 'QUADRATIC', particle_placement = 1", std::sqrt(0.5f), 1},
        {"life = 1, fade = 'none'", 1.0f, 2},
        {"life = 0, fade = 'linear', particle_placement = 2", 1.0f, 2},
    };
    for (const FadeCase& c : cases) {
        SCOPED_TRACE(c.particles);
        MakeEngine();
        WriteEffect("fading", RateEffect("Spiral", "spawn_rate = 100, spawn_number = 1",
                                         std::string("animation = 'DATA:Animations/Particles/star.anim', ") +
                                             c.particles));
        const FXHandle handle = StartEffect("fading", nullptr, Vector2(100, 200));
        Run(1);
        Run(15, 1.0f / 30.0f);  // 16/30 s old in all, 15/30 s of it aged
        for (int layer = 0; layer < 3; ++layer) {
            engine->calls.clear();
            fx->Draw(*engine, layer);
            if (layer != c.layer) {
                // Every layer other than the case's own gets no draw call at all.
                EXPECT_TRUE(engine->calls.empty()) << "layer " << layer;
                continue;
            }
            ASSERT_EQ(engine->calls.size(), 1u);
            EXPECT_NEAR(engine->calls[0].alpha, c.expectedAlpha, 1e-3f);
            // Drawn centred: the position less the frame's pivot.
            const Sprite* frame = fx->Find(handle.Effect())->Particles().Particles()[0]->GetAnimation()
                                      ->CurrentSprite().get();
            // The effect started at (100, 200) with no jitter and Spiral particles stay in place,
            // so the drawn point is that origin minus the frame's pivot.
            EXPECT_FLOAT_EQ(engine->calls[0].position.x, 100 - frame->Pivot().x);
            EXPECT_FLOAT_EQ(engine->calls[0].position.y, 200 - frame->Pivot().y);
            // The colour is passed as 0xFFFFFFFF; only the alpha changes with the fade.
            EXPECT_EQ(engine->calls[0].colour, 0xFFFFFFFFu);
        }
    }
}

TEST_F(EffectLife, ParticlesDieWhenTheirLifeIsOver) {
    // Four particles with a life of 0.3 s, from one burst, since a spawn_rate of 100 allows no
    // second burst within the test.
    WriteEffect("short", RateEffect("Spiral", "spawn_rate = 100, spawn_number = 4",
                                    "animation = 'DATA:Animations/Particles/star.anim', life = 0.3"));
    const FXHandle handle = StartEffect("short", nullptr, Vector2(0, 0));
    Run(9);  // spawned in the first update and aged 8 steps (0.27 s)
    EXPECT_EQ(fx->Find(handle.Effect())->Particles().Particles().size(), 4u);
    Run(2);  // 0.33 s
    // After 10 aged steps (0.333 s) all four are past 0.3 s and removed. The effect has no life,
    // so it stays valid with no particles.
    EXPECT_EQ(fx->Find(handle.Effect())->Particles().Particles().size(), 0u);
    EXPECT_EQ(fx->ParticleCount(), 0u);
    EXPECT_TRUE(handle.IsValid());
}

// A script may keep a particle past its life: what it holds then finds
// nothing (nil, not valid, calls that do nothing), never the freed particle
// nor a newer one that took its memory.
TEST_F(EffectLife, AParticleAScriptKeptPastItsLifeIsFoundNoMore) {
    // Short lives 0.1 s, so the particle spawned in update 1 is dead well before update 10, where
    // Long is spawned. From update 10 on, the script probes kept and tries to move and turn it. It
    // counts those tries in updates 10, 11 and 12.
    WriteEffect("keeper", R"(
Effect = { FXType = "Custom", Data = {
	Short = { animation = "DATA:Animations/Particles/star.anim", life = 0.1 },
	Long = { animation = "DATA:Animations/Particles/star.anim", life = 0 } } }
updates = 0
function UpdateSpawn( policy, dt, particles, origin, owner )
	updates = updates + 1
	if updates == 1 then kept = policy:SpawnParticle( "Short", origin ) end
	if updates == 10 then policy:SpawnParticle( "Long", origin ) end
end
function UpdatePattern( policy, dt, particles, origin, owner )
	if updates == 1 then valid_at_first = kept:IsValid() end
	if updates >= 10 then
		valid_later = kept:IsValid()
		nil_later = kept:GetPosition() == nil and kept:GetModulate() == nil
		kept:SetPosition( Vector2( 999, 999 ) )
		kept:Rotate( 1 )
		patterns_later = ( patterns_later or 0 ) + 1
	end
end
)");
    const FXHandle handle = StartEffect("keeper", nullptr, Vector2(10, 20));
    Run(12);
    ASSERT_TRUE(handle.IsValid());
    FXBase& effect = Effect(handle);
    const auto& particles = effect.Particles().Particles();
    // Only the Long particle is left.
    ASSERT_EQ(particles.size(), 1u);
    // Long still sits at the origin (10, 20) and faces (1, 0), so kept's SetPosition and Rotate
    // did not reach it.
    EXPECT_FLOAT_EQ(particles[0]->GetPosition().x, 10.0f);
    EXPECT_FLOAT_EQ(particles[0]->GetFacing().x, 1.0f);
    bool validAtFirst = false, validLater = true, nilLater = false;
    double patternsLater = 0;
    // The script's globals are read back from the effect's own Lua file.
    LuaDataFile& file = effect.File();
    EXPECT_TRUE(file.GetBoolean("valid_at_first", validAtFirst));
    EXPECT_TRUE(validAtFirst);
    EXPECT_TRUE(file.GetBoolean("valid_later", validLater));
    EXPECT_FALSE(validLater);
    EXPECT_TRUE(file.GetBoolean("nil_later", nilLater));
    EXPECT_TRUE(nilLater);
    EXPECT_TRUE(file.GetNumber("patterns_later", patternsLater));
    // Updates 10, 11 and 12 each ran the pattern once.
    EXPECT_EQ(patternsLater, 3);
}

TEST_F(EffectLife, AFlippedEffectDrawsItsParticlesFlipped) {
    WriteEffect("plain", RateEffect("Spiral", "spawn_rate = 100, spawn_number = 1"));
    FXHandle handle = StartEffect("plain", nullptr, Vector2(0, 0));
    Run(1);
    // The flag is set after the particle exists, and it still shows on that particle's next draw.
    handle.SetFlipped(true);
    EXPECT_TRUE(handle.GetFlipped());
    engine->calls.clear();
    // Layer 2 is the default placement, where the one particle is drawn.
    fx->Draw(*engine, 2);
    ASSERT_EQ(engine->calls.size(), 1u);
    EXPECT_TRUE(engine->calls[0].flipped);
}

TEST_F(EffectLife, MovingAnEffectCarriesItsParticles) {
    WriteEffect("swallowed", RateEffect("Spark", "spawn_rate = 100, spawn_number = 1, speed = 5"));
    FXHandle handle = StartEffect("swallowed", nullptr, Vector2(100, 100));
    // The facing is set before the first update, so the spark's direction is drawn with it in
    // place.
    handle.SetFacing(Vector2(0, -1));
    Run(2);
    const FXParticle& p = *fx->Find(handle.Effect())->Particles().Particles()[0];
    const Vector2 before = p.GetPosition();
    // The distance the spark moved in the last update, used below as its expected next move.
    const Vector2 step = p.GetPosition() - p.GetPrevPosition();
    // Moving from (100, 100) to (80, 90) shifts each particle by (-20, -10) at once, without an
    // update.
    handle.MoveTo(Vector2(80, 90));
    EXPECT_FLOAT_EQ(p.GetPosition().x, before.x - 20);
    EXPECT_FLOAT_EQ(p.GetPosition().y, before.y - 10);
    // The spark keeps flying the way it flew.
    Run(1);
    EXPECT_NEAR(p.GetPosition().x, before.x - 20 + step.x, 1e-4f);
    EXPECT_NEAR(p.GetPosition().y, before.y - 10 + step.y, 1e-4f);
}

TEST_F(EffectLife, ALightFollowsTheEffectAndDimsAsItDies) {
    // A 2 s effect with a light: colour (255, 128, 0), offset (5, -6) from the effect's position,
    // and an attenuation of at most 4.
    WriteEffect("glow", RateEffect("Spiral",
                                   "life = 2, spawn_rate = 100, spawn_number = 1, offset = { 5, -6 }, lighting = { red = 255,"
                                   " green = 128, blue = 0, attenuation = { max_attenuation = 4, outer_radius = 150,"
                                   " inner_radius = 30 } }"));
    FXHandle handle = StartEffect("glow", nullptr, Vector2(100, 100));
    const std::uint16_t light = fx->Find(handle.Effect())->Light();
    // The engine must give the effect a nonzero light id.
    ASSERT_NE(light, 0);
    const LightRecord* record = engine->Lights().Get(light);
    ASSERT_NE(record, nullptr);
    // Each colour channel is divided by 255: 255 gives 1, 128 gives 128/255 and 0 gives 0.
    EXPECT_FLOAT_EQ(record->colour[0], 1.0f);
    EXPECT_NEAR(record->colour[1], 128.0f / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(record->colour[2], 0.0f);
    // The light sits at the effect's position plus the offset: (100 + 5, 100 - 6) = (105, 94),
    // with a depth of -10.
    EXPECT_FLOAT_EQ(record->position[0], 105.0f);
    EXPECT_FLOAT_EQ(record->position[1], 94.0f);
    EXPECT_FLOAT_EQ(record->position[2], -10.0f);
    EXPECT_FLOAT_EQ(record->range, 250.0f);
    // attenuation[0] and [1] hold the outer radius (150) and the inner radius (30).
    EXPECT_FLOAT_EQ(record->attenuation[0], 150.0f);
    EXPECT_FLOAT_EQ(record->attenuation[1], 30.0f);
    handle.MoveTo(Vector2(200, 300));
    Run(45);  // 1.5 of 2 s gone: a quarter left
    record = engine->Lights().Get(light);
    // The light moves with MoveTo: (200 + 5, 300 - 6).
    EXPECT_FLOAT_EQ(record->position[0], 205.0f);
    EXPECT_FLOAT_EQ(record->position[1], 294.0f);
    // With a quarter of the life left, the fade is 4 * (1 - sqrt(0.25)) = 2.
    EXPECT_NEAR(record->attenuation[2], 4.0f * (1.0f - std::sqrt(0.25f)), 1e-3f);
    Run(20);
    // 65 steps (2.17 s) are past the 2 s life, so the effect has ended and its light has been
    // removed.
    EXPECT_FALSE(handle.IsValid());
    EXPECT_FALSE(engine->Lights().Exists(light));
}

TEST_F(EffectLife, AnEffectStartsItsSoundAtItsPlace) {
    // loud sets a volume and quiet does not. Only quiet must log that it falls back to an
    // interface sound.
    WriteEffect("loud", RateEffect("Spiral", "spawn_rate = 100, spawn_number = 1, sound = 'thwack', volume = 80"));
    WriteEffect("quiet", RateEffect("Spiral", "spawn_rate = 100, spawn_number = 1, sound = 'click'"));
    LogRecorder log;
    StartEffect("loud", nullptr, Vector2(0, 0));
    EXPECT_EQ(sound.LastSound(), "thwack");
    EXPECT_FALSE(log.Contains("no volume"));
    StartEffect("quiet", nullptr, Vector2(0, 0));
    EXPECT_EQ(sound.LastSound(), "click");
    EXPECT_TRUE(log.Has("click played with no volume set -- default to GUI sound"));
}

// The number of particles stays bounded however long effects run.
TEST_F(EffectLife, TheParticleCountStaysBoundedOverALongRun) {
    // Particles that live 1 s, 4 every 0.1 s: at most 40 (plus one burst).
    WriteEffect("rain", RateEffect("Rain", "spawn_rate = 0.1, spawn_number = 4, jitter = 300, speed = 10, rain_height = 600",
                                   "animation = 'DATA:Animations/Particles/raindrop.anim', life = 1"));
    // Immortal particles, 400 a step, for ever: the bounds hold them.
    WriteEffect("flood", RateEffect("Smoke", "spawn_rate = 0, spawn_number = 400",
                                    "animation = 'DATA:Animations/Particles/smoke.anim', life = 0"));
    // The rain runs alone for ten minutes first, then beside the floods.
    const FXHandle rain = StartEffect("rain", nullptr, Vector2(512, 0));
    std::size_t most = 0;
    for (int i = 0; i < 30 * 60 * 10; ++i) {  // ten minutes of game time
        fx->Update(kStep, false);
        most = std::max(most, fx->ParticleCount());
    }
    // Bursts come at least 3 steps apart and a particle lives at most 31.
    EXPECT_LE(most, 44u);
    EXPECT_GE(most, 28u);

    std::vector<FXHandle> floods;
    // Eight floods, each asking for 400 immortal particles on every step.
    for (int i = 0; i < 8; ++i) floods.push_back(StartEffect("flood", nullptr, Vector2(512, 384)));
    for (int i = 0; i < 300; ++i) {
        fx->Update(kStep, false);
        most = std::max(most, fx->ParticleCount());
    }
    // The total never goes past kMaxParticles, and no single effect goes past kMaxEffectParticles.
    // The total ends exactly at the cap, so the cap was reached rather than avoided.
    EXPECT_LE(most, FXEngine::kMaxParticles);
    for (const FXHandle& h : floods)
        EXPECT_LE(fx->Find(h.Effect())->Particles().Particles().size(), FXEngine::kMaxEffectParticles);
    EXPECT_EQ(fx->ParticleCount(), FXEngine::kMaxParticles);
    // The rain still runs beside them and recovers its share when they end.
    for (const FXHandle& h : floods) FXHandle(h).Stop(false);
    // 60 updates (2 s) after the floods are stopped, the rain is back within the 20 to 44 range it
    // keeps when alone.
    Run(60);
    EXPECT_TRUE(rain.IsValid());
    EXPECT_GE(fx->ParticleCount(), 20u);
    EXPECT_LE(fx->ParticleCount(), 44u);
}

TEST_F(EffectLife, ScriptsCannotStartEffectsWithoutEnd) {
    // A scripted effect that starts two more of itself on every update.
    WriteEffect("breeder", R"(
Effect = { FXType = "Custom", Data = {} }
function UpdateSpawn( policy, dt, particles, origin, owner )
	FX_SpawnEffect( "breeder", origin )
	FX_SpawnEffect( "breeder", origin )
end
function UpdatePattern( policy, dt, particles, origin, owner ) end
)");
    LogRecorder log;
    StartEffect("breeder", nullptr, Vector2(0, 0));
    // Every breeder starts two more on each update, so the count would triple each step: 1, 3, 9
    // and so on. The running effects stay within kMaxEffects, and refused starts are logged.
    Run(15);
    EXPECT_LE(fx->Effects().size(), FXEngine::kMaxEffects);
    EXPECT_TRUE(log.Contains("effects are running; breeder is not started"));
    fx->StopAll();
    Run(1);
    EXPECT_TRUE(fx->Effects().empty());
    // Once the effects have been cleared, the cap no longer blocks a new start.
    EXPECT_TRUE(StartEffect("breeder", nullptr, Vector2(0, 0)).IsValid());
}

}  // namespace
}  // namespace zubo::testing_support
