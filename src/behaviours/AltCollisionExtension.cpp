#include "behaviours/AltCollisionExtension.h"

#include "anim/MotionModel.h"
#include "diagnostics/Log.h"
#include "objects/Object.h"

namespace zubo {

void AltCollisionExtension::ReadSettings(LuaDataFile&) {}

std::unique_ptr<ObjectExtensionBase> AltCollisionExtension::Instantiate(Object* owner) const {
    auto copy = CopyExtension(*this, owner);
    copy->selected_ = nullptr;  // the animation belongs to the source's motion model
    return copy;
}

void AltCollisionExtension::Update(float) {}

void AltCollisionExtension::Select(const std::string& name) {
    if (name.empty()) {
        selected_ = nullptr;
        return;
    }
    Object* owner = GetOwner();
    anim::MotionModel* model = owner ? owner->GetMotionModel() : nullptr;
    anim::Motion* motion = model ? model->GetMotion("alt_collision") : nullptr;
    if (!motion) {
        Log::Message("Object %s has no alt_collision motion!",
                     owner ? owner->GetBlueprintName().c_str() : "");
        return;
    }
    selected_ = motion->FindAnimation(name);
}

void AltCollisionExtension::Save(LuaDataFile&) {}

void AltCollisionExtension::Load(LuaDataFile&) {}

}  // namespace zubo
