#pragma once
// Offers a surface that walkers walk on: a segment along the top edge of its
// object. On a platform the walkers walk the platform's own pixels instead
// and ask its PlatformExtension where they are.

#include "core/Vector2.h"
#include "objects/ObjectExtension.h"

namespace zubo {

class WalkableExtension : public ObjectExtension<ExtensionType::kWalkable> {
public:
    void ReadSettings(LuaDataFile& reader) override;
    // Takes the corner offsets from the owner's frame pivot and position as
    // they are now (the owner is being built or copied).
    std::unique_ptr<ObjectExtensionBase> Instantiate(Object* owner) const override;
    void Update(float step) override;
    void IdleUpdate(float step) override;
    void Save(LuaDataFile& writer) override;
    void Load(LuaDataFile& reader) override;

    // The segment from the owner as it stands now.
    void Recompute();
    const Vector2& Start() const { return start_; }
    const Vector2& End() const { return end_; }
    // Always points to the right (x >= 0).
    const Vector2& Direction() const { return direction_; }
    int NumTiles() const { return numTiles_; }
    const Vector2& CornerA() const { return cornerA_; }
    const Vector2& CornerB() const { return cornerB_; }

private:
    Vector2 cornerA_;
    Vector2 cornerB_;
    Vector2 start_;
    Vector2 end_;
    Vector2 direction_{1.0f, 0.0f};
    int numTiles_ = 1;
};

}  // namespace zubo
