/*
 * Records which animation of the owner's alt_collision motion supplies the collision mask. Select
 * changes that choice. When it clears the choice or finds the motion, it then asks the owner's
 * physics extension, if there is one, to rebuild its mask. The other hooks do nothing.
 */
#include "behaviours/AltCollisionExtension.h"

#include "anim/MotionModel.h"
#include "behaviours/PhysicsExtension.h"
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
    Object* owner = GetOwner();
    // Clearing skips the motion lookup, so it also works for an owner with no motion model.
    if (name.empty()) {
        selected_ = nullptr;
        if (PhysicsExtension* physics = owner ? owner->Get<PhysicsExtension>() : nullptr) physics->RebuildMask();
        return;
    }
    anim::MotionModel* model = owner ? owner->GetMotionModel() : nullptr;
    anim::Motion* motion = model ? model->GetMotion("alt_collision") : nullptr;
    // A missing motion returns early and leaves the earlier selection and the mask as they were.
    if (!motion) {
        Log::Message("Object %s has no alt_collision motion!",
                     owner ? owner->GetBlueprintName().c_str() : "");
        return;
    }
    // A name that is not in the motion yields null, and the mask is still rebuilt with the
    // selection cleared.
    selected_ = motion->FindAnimation(name);
    if (!selected_) Log::Message("Object %s has no current motion!", owner->GetBlueprintName().c_str());
    if (PhysicsExtension* physics = owner->Get<PhysicsExtension>()) physics->RebuildMask();
}

void AltCollisionExtension::Save(LuaDataFile&) {}

void AltCollisionExtension::Load(LuaDataFile&) {}

}  // namespace zubo
