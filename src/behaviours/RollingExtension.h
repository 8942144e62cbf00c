#pragma once
// A walker that rolls along the surface it lands on instead of walking.

#include "objects/ObjectExtension.h"

namespace zubo {

class RollingExtension : public ObjectExtension<ExtensionType::kRolling> {
public:
    void ReadSettings(LuaDataFile& reader) override;
    std::unique_ptr<ObjectExtensionBase> Instantiate(Object* owner) const override;
    void Update(float step) override;
    void Save(LuaDataFile& writer) override;
    void Load(LuaDataFile& reader) override;

    // Whether the owner is rolling now (a walker starts on its feet).
    bool IsRolling() const { return rolling_; }

private:
    bool rolling_ = false;
};

}  // namespace zubo
