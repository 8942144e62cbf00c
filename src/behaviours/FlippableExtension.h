#pragma once
// Marks an object that the editors may flip.

#include "objects/ObjectExtension.h"

namespace zubo {

class FlippableExtension : public ObjectExtension<ExtensionType::kFlippable> {
public:
    void ReadSettings(LuaDataFile& reader) override;
    std::unique_ptr<ObjectExtensionBase> Instantiate(Object* owner) const override;
    void Update(float step) override;
    void Save(LuaDataFile& writer) override;
    void Load(LuaDataFile& reader) override;

    // The owner's flipped flag.
    bool IsFlipped() const;
};

}  // namespace zubo
