#pragma once
// A force of the object's own that counteracts gravity by a factor.

#include "objects/ObjectExtension.h"

namespace zubo {

class InternalForceExtension : public ObjectExtension<ExtensionType::kInternalForce> {
public:
    // "counteractGravityPercent" is a factor (1 cancels gravity); it is kept
    // negated, and only a value actually read is negated.
    void ReadSettings(LuaDataFile& reader) override;
    std::unique_ptr<ObjectExtensionBase> Instantiate(Object* owner) const override;
    // Adds (0, gravity x the stored value) to the body, through the
    // physics filters, gravity being the level's current acceleration.
    void Update(float step) override;
    void Save(LuaDataFile& writer) override;
    void Load(LuaDataFile& reader) override;

    float GetCounteraction() const { return counteraction_; }

private:
    float counteraction_ = 0.0f;  // the negated factor
};

}  // namespace zubo
