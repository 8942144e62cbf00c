#pragma once
// What the behaviour tests share: a level in simulation that only keeps its
// objects, and the walkable beam the walkers land on.

#include <vector>

#include "behaviours/LevelContext.h"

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

}  // namespace zubo::testing_support
