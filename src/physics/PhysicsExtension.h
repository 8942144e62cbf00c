#pragma once
// An object's collision by pixels: its material (mass, restitution and the
// two frictions) and whether it takes part in collisions.

#include "objects/ObjectExtension.h"
#include "physics/CollisionReports.h"

namespace zubo {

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

    // The reports of this step and the short history scripts read.
    CollisionReports& Reports() { return reports_; }

private:
    Settings settings_;
    bool collisionsEnabled_ = true;
    CollisionReports reports_;
};

}  // namespace zubo
