#pragma once
// Offers a surface along the top edge of its object that walkers walk on.

#include <utility>
#include <vector>

#include "core/Vector2.h"
#include "objects/ObjectExtension.h"

namespace zubo {

class WalkableExtension : public ObjectExtension<ExtensionType::kWalkable> {
public:
    void ReadSettings(LuaDataFile& reader) override;
    std::unique_ptr<ObjectExtensionBase> Instantiate(Object* owner) const override;
    void Update(float step) override;
    void Save(LuaDataFile& writer) override;
    void Load(LuaDataFile& reader) override;

    // A platform's surface: its pixel outline in world coordinates.
    void SetOutline(std::vector<Vector2> points) { outline_ = std::move(points); }

private:
    std::vector<Vector2> outline_;
};

}  // namespace zubo
