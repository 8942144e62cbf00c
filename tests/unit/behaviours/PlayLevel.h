#pragma once
// What the behaviour tests share: a level in simulation that only keeps its
// objects, and the walkable beam the walkers land on.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "behaviours/LevelContext.h"
#include "data/LuaDataFile.h"
#include "objects/ObjectExtension.h"

namespace zubo::testing_support {

// A level being simulated: objects made during the run join it, the
// emotion manager and the gravity are what the test sets.
class PlayLevel : public LevelContext {
public:
    explicit PlayLevel(float gravityValue = 98.0f) : gravity(gravityValue) {}
    const std::vector<Object*>& ObjectsInPlay() const override { return objects; }
    EmotionManager* Emotions() override { return emotions; }
    bool IsSimulating() const override { return true; }
    void AddToPlay(Object* object) override { objects.push_back(object); }
    void RemoveFromPlay(Object*) override {}
    float CurrentGravity() const override { return gravity; }

    std::vector<Object*> objects;
    EmotionManager* emotions = nullptr;
    float gravity;
};

// A beam of 64 x 32 tiles whose top edge is walked on.
inline const char* const kBeamBlueprint = R"(
ObjectData =
{
	MotionModel =
	{
		Motions = { { Name = "idle", Animations = { { Name = "plank", Path = "DATA:Animations/Pieces/plank.anim", MinFreq = 1, MaxFreq = 1 } } } },
		DefaultAnimation = "idle",
	},
	Extensions = { WalkableExtension = {}, PhysicsExtension = { mass = 0 } },
}

function OnInit() end
function Update() end
function OnDestroy() end
)";

// One simulation tick, in seconds.
inline constexpr float kStep = 1.0f / 30.0f;

// A blueprint on the 64 x 64 solid square, with these motions (all showing
// the square) and extensions.
inline void WriteBlueprint(const std::filesystem::path& path, const std::string& extensions,
                           const std::vector<std::string>& motions = {"idle"}) {
    std::ofstream out(path);
    out << "ObjectData =\n{\n\tMotionModel =\n\t{\n\t\tMotions =\n\t\t{\n";
    for (const std::string& motion : motions)
        out << "\t\t\t{ Name = \"" << motion << "\", Animations = { { Name = \"" << motion
            << "\", Path = \"DATA:Animations/default.anim\", MinFreq = 1, MaxFreq = 1 } } },\n";
    out << "\t\t},\n\t\tDefaultAnimation = \"" << motions.front() << "\",\n\t},\n"
        << "\tExtensions =\n\t{\n" << extensions << "\n\t},\n}\n"
        << "function OnInit()\nend\nfunction Update()\nend\nfunction OnDestroy()\nend\n";
}

// Runs ReadSettings on the table text, as the extension manager does.
inline void ReadSettings(ObjectExtensionBase& extension, const std::string& table) {
    const std::string text = "Settings = " + table;
    LuaDataFile file(text.c_str(), text.size());
    ASSERT_TRUE(file.PushTable("Settings"));
    extension.ReadSettings(file);
    file.PopTable();
    ASSERT_TRUE(file.InGlobals());
}

}  // namespace zubo::testing_support
