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
};

}  // namespace zubo
