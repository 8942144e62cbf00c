#pragma once
// Every thing in a level is an Object: made from a blueprint script, with a
// physics body, a motion model that animates and draws it, a script state of
// its own and an ordered list of extensions that give it behaviour.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "objects/ObjectExtension.h"
#include "objects/ObjectScript.h"
#include "core/CollisionReport.h"
#include "core/Vector2.h"

namespace zubo {

class Body;
class GraphicsEngine;
class LuaDataFile;
class PhysicsWorld;
class Sprite;
struct Blueprint;

namespace anim {
class MotionModel;
}

// Fired when an object is destroyed; holders let go of it then.
class DestructionSignal {
public:
    using Slot = std::function<void()>;
    int Connect(Slot slot);
    void Disconnect(int connection);
    void Fire();

private:
    std::map<int, Slot> slots_;
    int next_ = 1;
};

class Object {
public:
    Object(Blueprint& blueprint, PhysicsWorld& world);
    // Destruction: kills the object if it was not killed, fires the
    // destruction signal, then frees the extensions in list order, the
    // motion model, the script and the body.
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Runs the blueprint in the object's own state and reads its ObjectData.
    // False (with error set) when the blueprint cannot be loaded.
    bool Build(bool withExtensions, std::string& error);
    // Builds from the source's blueprint without extensions, then clones the
    // source's extensions in list order.
    bool CopyFrom(const Object& source, std::string& error);

    void Update(float step);
    // Draws the current frame (all tiles) when visible.
    void Draw(GraphicsEngine& engine, float alpha, std::uint32_t colour) const;
    void KillMe();

    // The "Object" record of a level file entry.
    void Save(LuaDataFile& writer);
    bool Load(LuaDataFile& reader);

    // Script-visible operations.
    Vector2 GetPosition() const;
    void SetPosition(const Vector2& position);
    void ForcePosition(const Vector2& position);
    // Placed with no velocity at all, its collision shape included.
    void PlaceAtRest(const Vector2& position);
    Vector2 GetVelocity() const;
    Vector2 GetFacing() const;  // negated while flipped
    void SetFacing(const Vector2& direction);
    bool GetFlipped() const { return flipped_; }
    void SetFlipped(bool flipped) { flipped_ = flipped; }
    void SetScale(const Vector2& scale) { scale_ = scale; }
    bool GetVisibility() const { return visible_; }
    void SetVisibility(bool visible) { visible_ = visible; }
    void SetUpdate(bool updating) { updating_ = updating; }
    void EnablePhysics(bool on);
    void SetMotion(const std::string& name);
    anim::MotionModel* GetMotionModel() const { return motionModel_.get(); }
    std::uint32_t GetID() const { return static_cast<std::uint32_t>(id_); }
    const std::string& GetBlueprintName() const;
    void ApplyImpulse(const Vector2& impulse);

    // Engine-side state. The first extension of a kind, or none; what a
    // kind adds (holding, walking, collisions) is reached through it.
    ObjectExtensionBase* GetExtension(int type) const;
    template <class Kind>
    Kind* Get() const {
        return static_cast<Kind*>(GetExtension(Kind::kType));
    }
    const std::vector<std::unique_ptr<ObjectExtensionBase>>& Extensions() const { return extensions_; }
    void AddExtension(std::unique_ptr<ObjectExtensionBase> extension);

    std::int32_t Id() const { return id_; }
    void SetId(std::int32_t id) { id_ = id; }
    Body& GetBody() { return *body_; }
    const Body& GetBody() const { return *body_; }
    Blueprint& GetBlueprint() const { return *blueprint_; }
    ObjectScript& Script() { return script_; }
    const Vector2& Scale() const { return scale_; }
    // The stored facing, not negated for flipped objects.
    const Vector2& StoredFacing() const { return facing_; }
    // The most tiles an object has: a row of 64 covers the screen many times
    // over, and every tile costs a draw and widens the collision mask.
    static constexpr int kMaxTiles = 64;
    int NumTiles() const { return numTiles_; }
    // More than kMaxTiles is warned about and cut to kMaxTiles.
    void SetNumTiles(int tiles);
    bool Updating() const { return updating_; }
    bool Killed() const { return killed_; }
    bool NeedsOnInit() const { return needsOnInit_; }
    bool PlacementWarning() const { return placementWarning_; }
    void SetPlacementWarning(bool warning) { placementWarning_ = warning; }
    DestructionSignal& Destroyed() { return destroyed_; }

    // The frame shown now, or none.
    const Sprite* CurrentFrame() const;
    // Width and height of the object: the frame's size, scaled on each axis
    // whose scale is above 0.
    float Width() const;
    float Height() const;

private:
    bool BindScript(std::string& error);
    // Warns "Error loading %s!" with the resolved path and fails the build.
    bool FailLoading(std::string& error) const;

    Vector2 scale_{0.0f, 0.0f};
    Vector2 facing_{1.0f, 0.0f};
    std::unique_ptr<Body> body_;
    std::unique_ptr<anim::MotionModel> motionModel_;
    ObjectScript script_;
    std::int32_t id_ = 0;
    int numTiles_ = 1;
    bool flipped_ = false;
    bool updating_ = false;
    bool visible_ = true;
    bool killed_ = false;
    Blueprint* blueprint_;
    bool needsOnInit_ = true;
    DestructionSignal destroyed_;
    std::vector<std::unique_ptr<ObjectExtensionBase>> extensions_;
    // The kind of each extension, side by side with the list: the lookup of
    // a kind runs many times a step and reads only these.
    std::vector<int> extensionTypes_;
    // The first extension of each of the game's kinds, found without a
    // search: extensions are looked up by kind many times per tick.
    static constexpr int kDirectKinds = 32;
    std::array<ObjectExtensionBase*, kDirectKinds> byKind_{};
    bool placementWarning_ = false;
};

}  // namespace zubo
