#pragma once
// Lets an object collide with the frames of an alternative animation of its
// "alt_collision" motion instead of the frame it shows.

#include <string>

#include "objects/ObjectExtension.h"

namespace zubo {
namespace anim {
class Animation;
}

class AltCollisionExtension : public ObjectExtension<ExtensionType::kAltCollision> {
public:
    void ReadSettings(LuaDataFile& reader) override;
    std::unique_ptr<ObjectExtensionBase> Instantiate(Object* owner) const override;
    void Update(float step) override;
    void Save(LuaDataFile& writer) override;
    void Load(LuaDataFile& reader) override;

    // Selects the animation of that name in the owner's "alt_collision"
    // motion as the source of the collision mask; "" clears the selection.
    void Select(const std::string& name);
    // The animation whose frames give the collision mask, or none.
    anim::Animation* GetSelected() const { return selected_; }

private:
    anim::Animation* selected_ = nullptr;
};

}  // namespace zubo
