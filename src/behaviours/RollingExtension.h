#pragma once
// A walker that rolls along the surface it lands on instead of walking:
// while rolling its physics stays on, pushes and gravity act only along its
// surface, and the extension keeps it on that surface.

#include <cstdint>

#include "core/Vector2.h"
#include "objects/ObjectExtension.h"

namespace zubo {

struct Particle;

class RollingExtension : public ObjectExtension<ExtensionType::kRolling> {
public:
    RollingExtension() = default;
    // A copy registers a filter of its own when it is instantiated.
    RollingExtension(const RollingExtension& other) : ObjectExtension(other) {}
    RollingExtension& operator=(const RollingExtension&) = delete;
    // Removes its acceleration filter from the physics world.
    ~RollingExtension() override;

    void ReadSettings(LuaDataFile& reader) override;
    // An instance on an object registers its acceleration filter.
    std::unique_ptr<ObjectExtensionBase> Instantiate(Object* owner) const override;
    // Keeps a rolling walker on its surface; drops it when the surface is
    // no longer under it.
    void Update(float step) override;
    void Save(LuaDataFile& writer) override;
    void Load(LuaDataFile& reader) override;

    // Whether the owner's walker is in state Rolling now.
    bool IsRolling() const;
    std::int32_t FilterKey() const { return filterKey_; }

private:
    // The filter: for the owner's two particles while rolling, adds the
    // part of the acceleration along the stored facing and refuses the rest.
    bool Filter(Particle& particle, const Vector2& acceleration);
    void RollOnPlatform();
    void RollOnSegment();
    // Off the surface: turning again, and falling.
    void Drop();

    std::int32_t filterKey_ = 0;  // 0 while none is registered
};

}  // namespace zubo
