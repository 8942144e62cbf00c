#pragma once
// An object's collision by pixels: its material (mass, restitution and the
// two frictions), whether it takes part in collisions, the mask state and
// the collision reports.

#include <vector>

#include "objects/ObjectExtension.h"
#include "physics/CollisionReports.h"
#include "physics/CollisionState.h"

namespace zubo {

class Body;

class PhysicsExtension : public ObjectExtension<ExtensionType::kPhysics> {
public:
    struct Settings {
        float mass = 1.0f;  // 0: immovable in collisions
        float restitution = 0.0f;
        float staticFriction = 0.0f;
        float kineticFriction = 0.0f;
    };

    void ReadSettings(LuaDataFile& reader) override;
    std::unique_ptr<ObjectExtensionBase> Instantiate(Object* owner) const override;
    void Update(float step) override;
    void Save(LuaDataFile& writer) override;
    void Load(LuaDataFile& reader) override;

    const Settings& GetSettings() const { return settings_; }
    bool CollisionsEnabled() const { return collisionsEnabled_; }
    void EnableCollisions(bool on) { collisionsEnabled_ = on; }

    // Readies a copy for a simulation run once it stands where its source
    // stood (facing, tiles, mirroring): the material goes to the body again,
    // the mask is rebuilt, the reports and the check count start afresh.
    void Reset();

    // Gives the body the material: mass, restitution and both frictions.
    void ApplyMaterial(Body& body) const;

    // Rebuilds the body's mask from the view (BuildMask); nothing while
    // collisions are off.
    void BuildMask(Body& body, const CollisionView& view);
    // BuildMask from what the owner shows now: after its facing, tiles or
    // mirroring were set from outside (a copy taking its source's), or
    // after a load.
    void RebuildMask();
    void OwnerReshaped() override { RebuildMask(); }
    // The per-step rebuild check: on its staggered steps, rebuilds when the
    // frame, the body's facing, the mirroring or the tile count changed
    // since the last build.
    void CheckMask(Body& body, std::int32_t id, const CollisionView& view);
    // Picking: whether the point lies on what the object shows. The body's
    // mask serves while collisions are on and no alternative collision is
    // active; otherwise the visible frame is built into a picking shape.
    bool PointIn(const Body& body, bool alternativeActive, const CollisionView& visible, Vector2 point);
    // Picking on the owner (PointOnObject).
    bool ContainsPoint(const Vector2& point) override;

    CollisionState& State() { return state_; }
    // The reports of this step and the short history scripts read.
    CollisionReports& Reports() { return state_.Reports(); }
    // The history as GetCollisionReports gives it to a script; it is
    // dropped at the next step.
    std::vector<CollisionReport> GetCollisionReports() { return state_.Reports().ReadHistory(); }

private:
    // On an object: the material goes to its body, its motions' frames get
    // their collision pixels and the mask is built.
    void Prepare(Object& owner);

    Settings settings_;
    bool collisionsEnabled_ = true;
    CollisionState state_;  // copies start with no reports
};

}  // namespace zubo
