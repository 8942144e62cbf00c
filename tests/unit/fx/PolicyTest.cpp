// Spawn and pattern policies: on a fixed seed, every particle is where the
// rules of its effect type put it.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "unit/fx/FxTestSupport.h"

namespace zubo::testing_support {
namespace {

// Facing (1, 0) and scale (1, 1) are the defaults, so a case lists only what its type changes.
struct Expected {
    Vector2 position;
    Vector2 facing{1.0f, 0.0f};
    Vector2 scale{1.0f, 1.0f};
};

struct PolicyCase {
    const char* name;
    std::string file;
    int updates;
    // The particles after the updates, from the replayed draws.
    std::function<std::vector<Expected>(SeededDraws&, const Vector2& origin)> expect;
};

Vector2 Normalised(Vector2 v) {
    v.Normalize();
    return v;
}

// Where a burst of n particles lands: origin + jitter * (r1, r2) each.
std::vector<Vector2> Burst(SeededDraws& draws, const Vector2& origin, int n, float jitter) {
    std::vector<Vector2> at;
    for (int i = 0; i < n; ++i) {
        // Two draws per particle, x then y, matching the order the engine makes them.
        const float r1 = draws.Unit();
        const float r2 = draws.Unit();
        at.push_back(origin + Vector2(r1, r2) * jitter);
    }
    return at;
}

std::vector<PolicyCase> PolicyCases() {
    return {
        {"smoke rises 4 a step", RateEffect("Smoke", "spawn_rate = 100, spawn_number = 3, jitter = 12"), 7,
         [](SeededDraws& d, const Vector2& o) {
             std::vector<Expected> out;
             // Each smoke particle rises 4 per update, the spawning update included: 4 * 7 = 28
             // after 7 updates.
             for (const Vector2& p : Burst(d, o, 3, 12)) out.push_back({p + Vector2(0, -4.0f * 7)});
             return out;
         }},
        {"rain falls by speed", RateEffect("Rain", "spawn_rate = 100, spawn_number = 2, jitter = 30, speed = 9"), 5,
         [](SeededDraws& d, const Vector2& o) {
             std::vector<Expected> out;
             // Rain falls speed units per update: 9 * 5 = 45.
             for (const Vector2& p : Burst(d, o, 2, 30)) out.push_back({p + Vector2(0, 9.0f * 5)});
             return out;
         }},
        {"rain stops at rain_height below the origin",
         RateEffect("Rain", "spawn_rate = 100, spawn_number = 2, jitter = 10, speed = 9, rain_height = 40"), 12,
         [](SeededDraws& d, const Vector2& o) {
             std::vector<Expected> out;
             for (Vector2 p : Burst(d, o, 2, 10)) {
                 for (int i = 0; i < 12; ++i) {
                     p.y += 9.0f;
                     // The fall is capped 40 below the origin. A drop spawned 5 below goes 14, 23,
                     // 32, then 41, which is set back to 40, and it stays there.
                     if (std::fabs(p.y - o.y) > 40.0f) p.y = o.y + 40.0f;
                 }
                 out.push_back({p});
             }
             return out;
         }},
        {"sparks fly straight out along their first direction",
         RateEffect("Spark", "spawn_rate = 100, spawn_number = 3, jitter = 5, speed = 6"), 9,
         [](SeededDraws& d, const Vector2& o) {
             // The whole burst's positions are drawn first. Only then is a direction pair drawn
             // for each spark.
             const std::vector<Vector2> spawned = Burst(d, o, 3, 5);
             std::vector<Expected> out;
             for (const Vector2& p : spawned) {
                 const float dx = d.Unit();
                 const float dy = d.Unit();
                 const Vector2 dir = Normalised(Vector2(dx, dy));
                 // Each spark moves 6 * 9 = 54 along its normalised direction and faces that
                 // direction's perpendicular (-dy, dx).
                 out.push_back({p + dir * (6.0f * 9), Normalised(Vector2(-dy, dx))});
             }
             return out;
         }},
        {"sparks with speed 0 stay put", RateEffect("Spark", "spawn_rate = 100, spawn_number = 2, jitter = 5, speed = 0"),
         6,
         [](SeededDraws& d, const Vector2& o) {
             std::vector<Expected> out;
             // A spark with no speed stays where it spawned, still facing (1, 0).
             for (const Vector2& p : Burst(d, o, 2, 5)) out.push_back({p});
             return out;
         }},
        {"thwack burst drifts right, is thrown up and shrinks",
         RateEffect("ThwackBackground",
                       "spawn_rate = 100, spawn_number = 2, jitter = 8, start_velocity = 10, gravity = 1.5, "
                       "shrinking_coeff = 0.25"),
         6,
         [](SeededDraws& d, const Vector2& o) {
             std::vector<Vector2> at = Burst(d, o, 2, 8);
             std::vector<Vector2> scale(2, Vector2(1, 1));
             // One speed for the whole effect, grown once per particle.
             float v = 10.0f;
             for (int step = 0; step < 6; ++step)
                 for (int i = 0; i < 2; ++i) {
                     at[i] = at[i] + Vector2(4.0f, -v);
                     v += 1.5f;
                     // The scale drops 0.25 per step only while it is positive: 0.75, 0.5, 0.25,
                     // then 0, where it stays.
                     if (scale[i].x > 0 && scale[i].y > 0) scale[i] = scale[i] - Vector2(0.25f, 0.25f);
                 }
             return std::vector<Expected>{{at[0], {1, 0}, scale[0]}, {at[1], {1, 0}, scale[1]}};
         }},
        {"spiral turns and shrinks in place",
         RateEffect("Spiral", "spawn_rate = 100, spawn_number = 2, jitter = 20, shrinking_coeff = 0.1, angle_inc = 0.3"),
         4,
         [](SeededDraws& d, const Vector2& o) {
             std::vector<Expected> out;
             for (const Vector2& p : Burst(d, o, 2, 20))
                 out.push_back({p, Vector2(std::cos(1.2f), std::sin(1.2f)), Vector2(0.6f, 0.6f)});
             return out;
         }},
        {"jitter 0 spawns on the origin", RateEffect("Spiral", "spawn_rate = 100, spawn_number = 3"), 1,
         [](SeededDraws& d, const Vector2& o) {
             std::vector<Expected> out;
             // A jitter of 0 still takes two draws per particle, which keeps later draws in step,
             // yet every particle lands exactly on the origin.
             for (const Vector2& p : Burst(d, o, 3, 0)) out.push_back({p});
             for (Expected& e : out) e.facing = Vector2(1, 0);
             return out;
         }},
    };
}

class PolicyPositions : public EffectsWorld {};

TEST_F(PolicyPositions, EachTypePutsItsParticlesWhereItsRuleSays) {
    const Vector2 origin(300.0f, 400.0f);
    for (const PolicyCase& c : PolicyCases()) {
        SCOPED_TRACE(c.name);
        // A new engine for each case, so its draws start from kSeed just as the replay source
        // below does.
        MakeEngine();
        WriteEffect("case", c.file);
        const FXHandle handle(fx->Create("case", nullptr, origin));
        ASSERT_TRUE(handle.IsValid());
        // A file that failed to load would be running as BadFX, and its particles would not match.
        ASSERT_NE(Effect(handle).Name(), "BadFX");
        Run(c.updates);
        SeededDraws replay(kSeed);
        const std::vector<Expected> expected = c.expect(replay, origin);
        const auto& particles = Effect(handle).Particles().Particles();
        // Particles are compared in spawn order, the order in which the expected values consumed
        // the draws.
        ASSERT_EQ(particles.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(particles[i]->GetPosition().x, expected[i].position.x, 1e-3f);
            EXPECT_NEAR(particles[i]->GetPosition().y, expected[i].position.y, 1e-3f);
            EXPECT_NEAR(particles[i]->GetFacing().x, expected[i].facing.x, 1e-4f);
            EXPECT_NEAR(particles[i]->GetFacing().y, expected[i].facing.y, 1e-4f);
            EXPECT_NEAR(particles[i]->GetScale().x, expected[i].scale.x, 1e-4f);
            EXPECT_NEAR(particles[i]->GetScale().y, expected[i].scale.y, 1e-4f);
        }
    }
}

TEST_F(PolicyPositions, TheJitterSpreadsABurstOverTheWholeSquare) {
    // Many draws: the burst covers the square around the origin and stays in it.
    WriteEffect("wide", RateEffect("Spiral", "spawn_rate = 100, spawn_number = 400, jitter = 50"));
    const FXHandle handle(fx->Create("wide", nullptr, Vector2(0, 0)));
    Run(1);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const auto& p : Effect(handle).Particles().Particles()) {
        minX = std::min(minX, p->GetPosition().x);
        maxX = std::max(maxX, p->GetPosition().x);
        minY = std::min(minY, p->GetPosition().y);
        maxY = std::max(maxY, p->GetPosition().y);
    }
    EXPECT_GE(minX, -50.0f);
    // Unit never reaches 1, so the upper bound is strict, while -50 itself can be drawn.
    EXPECT_LT(maxX, 50.0f);
    EXPECT_GE(minY, -50.0f);
    EXPECT_LT(maxY, 50.0f);
    // Extremes beyond 40 on every side show the burst covers the square rather than a corner of
    // it.
    EXPECT_LT(minX, -40.0f);
    EXPECT_GT(maxX, 40.0f);
    EXPECT_LT(minY, -40.0f);
    EXPECT_GT(maxY, 40.0f);
}

TEST_F(PolicyPositions, BurstsComeOnTheFirstUpdateAndThenEverySpawnRate) {
    // Rate 0.5 s, 3 a burst, steps of 1/8 s: the timer starts at 0, so the
    // first burst comes in update 1 and leaves 0.5 - 0.125 to the next one
    // (update 4); from then on every 4 updates (8, 12).
    WriteEffect("bursts", RateEffect("Spiral", "spawn_rate = 0.5, spawn_number = 3"));
    const FXHandle handle(fx->Create("bursts", nullptr, Vector2(0, 0)));
    // The particle count after each of the thirteen updates: a burst of 3 in updates 1, 4, 8 and
    // 12.
    const std::vector<std::size_t> counts = {3, 3, 3, 6, 6, 6, 6, 9, 9, 9, 9, 12, 12};
    for (std::size_t i = 0; i < counts.size(); ++i) {
        fx->Update(0.125f, false);
        EXPECT_EQ(Effect(handle).Particles().Particles().size(), counts[i]) << "after update " << i + 1;
    }
}

TEST_F(PolicyPositions, SpawningEndsWithTheSpawnLife) {
    WriteEffect("short", RateEffect("Spiral", "spawn_rate = 0.25, spawn_number = 2, spawn_life = 0.6"));
    const FXHandle handle(fx->Create("short", nullptr, Vector2(0, 0)));
    Run(40, 0.125f);
    // Bursts in updates 1, 2 and 4 (the timer goes -0.125, 0, 0.125, 0);
    // in update 5 the spawn life (0.6 s) has run out.
    EXPECT_EQ(Effect(handle).Particles().Particles().size(), 6u);
    EXPECT_FALSE(Effect(handle).Spawning());
    // The effect itself stays valid after spawning has ended.
    EXPECT_TRUE(handle.IsValid());
}

// The origin of an effect on an object: offset turned by the owner's facing,
// mirrored when the owner is flipped.
struct OriginCase {
    Vector2 facing;
    bool flipped;
    Vector2 offset;
    Vector2 expected;  // from the owner's position
};

TEST_F(PolicyPositions, AnEffectOnAnObjectSpawnsAtTheTurnedOffset) {
    // The offset is turned by the facing, so (0, 1) takes (10, 0) to (0, 10). A flip then negates
    // x, which is 0 here, so the flipped case with facing (0, 1) lands on the same spot.
    const std::vector<OriginCase> cases = {
        {{1, 0}, false, {10, 0}, {10, 0}},
        {{1, 0}, true, {10, 0}, {-10, 0}},  // flipped: 10 units left
        {{0, 1}, false, {10, 0}, {0, 10}},
        {{0, -1}, false, {10, 0}, {0, -10}},
        {{0, 1}, true, {10, 0}, {0, 10}},
        {{1, 0}, false, {0, -40}, {0, -40}},
        {{-1, 0}, false, {10, 5}, {-10, -5}},
    };
    for (const OriginCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "facing " << c.facing.x << "," << c.facing.y << " flipped " << c.flipped
                                        << " offset " << c.offset.x << "," << c.offset.y);
        MakeEngine();
        Object* owner = Create("crate");
        ASSERT_NE(owner, nullptr);
        owner->SetPosition(Vector2(200, 300));
        owner->SetFacing(c.facing);
        owner->SetFlipped(c.flipped);
        // The offset is written through to_string, so the file gets values such as 10.000000.
        WriteEffect("riding", RateEffect("Spiral", "spawn_rate = 100, spawn_number = 1, offset = { " +
                                                       std::to_string(c.offset.x) + ", " + std::to_string(c.offset.y) +
                                                       " }"));
        const FXHandle handle(fx->Create("riding", owner, owner->GetPosition()));
        Run(1);
        const auto& particles = Effect(handle).Particles().Particles();
        ASSERT_EQ(particles.size(), 1u);
        const Vector2 at = particles[0]->GetPosition() - owner->GetPosition();
        EXPECT_NEAR(at.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(at.y, c.expected.y, 1e-3f);
        // The crate is removed before the next case creates its own.
        manager->DeleteObject(owner);
    }
}

TEST_F(PolicyPositions, AScriptedEffectSpawnsAndMovesItsParticles) {
    // The script spawns a at the origin with velocity (3, -2) and b 100 to its right with scale
    // (0.5, 2). It does this only on the first call. The pattern then moves every particle (0, 1)
    // in each update.
    WriteEffect("scripted", R"(
Effect = { FXType = "Custom", Data = { Bit = { animation = "DATA:Animations/Particles/star.anim", life = 0 } } }
calls = 0
function UpdateSpawn( policy, dt, particles, origin, owner )
	calls = calls + 1
	if calls == 1 then
		local a = policy:SpawnParticle( "Bit", origin )
		a:SetVelocity( Vector2( 3, -2 ) )
		local b = policy:SpawnParticle( "Bit", Vector2( origin.x + 100, origin.y ) )
		b:SetScale( Vector2( 0.5, 2 ) )
	end
	seen_dt = dt
	had_owner = owner ~= nil
	alive = this:IsValid()
end
function UpdatePattern( policy, dt, particles, origin, owner )
	for p in particles:GetParticles() do
		p:Displace( Vector2( 0, 1 ) )
	end
end
)");
    const FXHandle handle(fx->Create("scripted", nullptr, Vector2(50, 60)));
    ASSERT_EQ(Effect(handle).Type(), FXType::Custom);
    Run(5);
    const auto& particles = Effect(handle).Particles().Particles();
    ASSERT_EQ(particles.size(), 2u);
    // Spawned in the first update, then 4 updates at velocity (3, -2), and
    // the pattern's (0, 1) in all 5.
    EXPECT_NEAR(particles[0]->GetPosition().x, 50 + 3 * 4, 1e-4f);
    EXPECT_NEAR(particles[0]->GetPosition().y, 60 - 2 * 4 + 5, 1e-4f);
    // b has no velocity, so it moves only by the pattern: x stays at 150, and y is 60 + 5 = 65.
    EXPECT_NEAR(particles[1]->GetPosition().x, 150, 1e-4f);
    EXPECT_NEAR(particles[1]->GetPosition().y, 65, 1e-4f);
    EXPECT_FLOAT_EQ(particles[1]->GetScale().y, 2.0f);
    LuaDataFile& file = Effect(handle).File();
    double calls = 0, dt = 0;
    bool hadOwner = true, alive = false;
    EXPECT_TRUE(file.GetNumber("calls", calls));
    // UpdateSpawn ran once per update, and it received kStep as dt.
    EXPECT_EQ(calls, 5);
    EXPECT_TRUE(file.GetNumber("seen_dt", dt));
    EXPECT_NEAR(dt, kStep, 1e-6);
    EXPECT_TRUE(file.GetBoolean("had_owner", hadOwner));
    // The effect was created without an owner, so the script saw nil. this:IsValid was true while
    // the effect ran.
    EXPECT_FALSE(hadOwner);
    EXPECT_TRUE(file.GetBoolean("alive", alive));
    EXPECT_TRUE(alive);
}

}  // namespace
}  // namespace zubo::testing_support
