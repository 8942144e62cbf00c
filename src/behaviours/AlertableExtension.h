#pragma once
// Marks a walker that reacts to alerts.

#include "objects/ObjectExtension.h"

namespace zubo {

class AlertableExtension : public ObjectExtension<ExtensionType::kAlertable> {
public:
    void ReadSettings(LuaDataFile& reader) override;
    std::unique_ptr<ObjectExtensionBase> Instantiate(Object* owner) const override;
    void Update(float step) override;
    void Save(LuaDataFile& writer) override;
    void Load(LuaDataFile& reader) override;
};

}  // namespace zubo
