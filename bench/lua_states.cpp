// Every data file, screen, object script and effect opens a fresh Lua state
// with the whole script environment; these measure that cost and the cost of
// reading a data file that is already in the cache.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "data/LuaDataFile.h"
#include "data/LuaObjectManager.h"
#include "diagnostics/Log.h"
#include "script/LuaLibManager.h"
#include "app/ScriptBindings.h"

namespace zubo {
namespace {

// A blueprint-sized data file: a few nested tables of the usual kinds.
const char* const kDataFile = R"(
Object =
{
	name = [[bench_thing]],
	Properties = { mass = 2.5, friction = 0.4, visible = true, size = { 64, 32 } },
	Extensions =
	{
		WalkingExtension = { speed = 120, jump = 300 },
		EdibleExtension = { frames_to_eat = 12 },
		PhysicsExtension = { bounce = 0.2, colour = 4294934528 },
	},
	MotionModel = { default = [[idle]], motions = { [[idle]], [[walk]], [[jump]], [[fall]] } },
}
)";

struct Environment {
    Environment() {
        SetLuaObjectManager(&cache);
        AddGameLibraries(libraries);
        SetLuaLibManager(&libraries);
        path = "/tmp/zubo_bench_" + std::to_string(::getpid()) + ".lua";
        std::ofstream(path) << kDataFile;
    }
    ~Environment() { std::remove(path.c_str()); }
    LuaObjectManager cache;
    LuaLibManager libraries;
    std::string path;
};

Environment& Env() {
    static Environment environment;
    return environment;
}

void BM_OpenFullEnvironmentState(benchmark::State& state) {
    Env();
    for (auto _ : state) {
        LuaDataFile file;
        file.NewState();
        benchmark::DoNotOptimize(file.State());
    }
}
BENCHMARK(BM_OpenFullEnvironmentState);

// What every reader pays: a fresh state, the cached text run, a few fields read.
void BM_ReadCachedDataFile(benchmark::State& state) {
    Environment& env = Env();
    { LuaDataFile warm(env.path); }  // the first read fills the cache
    for (auto _ : state) {
        LuaDataFile file(env.path);
        float mass = 0, w = 0, h = 0;
        std::string name;
        int speed = 0;
        if (file.PushTable("Object")) {
            file.GetString("name", name);
            if (file.PushTable("Properties")) {
                file.GetNumber("mass", mass);
                file.GetPair("size", w, h);
                file.PopTable();
            }
            if (file.PushTable("Extensions")) {
                if (file.PushTable("WalkingExtension")) {
                    file.GetNumber("speed", speed);
                    file.PopTable();
                }
                file.PopTable();
            }
            file.PopTable();
        }
        benchmark::DoNotOptimize(mass + w + h + static_cast<float>(speed));
    }
}
BENCHMARK(BM_ReadCachedDataFile);

}  // namespace
}  // namespace zubo
