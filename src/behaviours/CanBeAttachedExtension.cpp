#include "behaviours/CanBeAttachedExtension.h"

#include "data/LuaDataFile.h"

namespace zubo {

void CanBeAttachedExtension::ReadSettings(LuaDataFile& reader) {
    reader.GetString("attacheable_type", settings_.attacheableType);
    reader.GetBoolean("must_be_attached", settings_.mustBeAttached);
    reader.GetBoolean("force_facing", settings_.forceFacing);
    attached_ = false;
    attachedTo_ = 0;
}

std::unique_ptr<ObjectExtensionBase> CanBeAttachedExtension::Instantiate(Object* owner) const {
    return CopyExtension(*this, owner);
}

void CanBeAttachedExtension::Update(float) {}

void CanBeAttachedExtension::Save(LuaDataFile& writer) {
    writer.NewTable("CanBeAttached");
    if (!writer.PushTable("CanBeAttached")) return;
    writer.SetBoolean("is_attached", attached_);
    writer.SetNumber("attached_to", attachedTo_);
    writer.PopTable();
}

void CanBeAttachedExtension::Load(LuaDataFile& reader) {
    if (!reader.PushTable("CanBeAttached")) return;
    reader.GetBoolean("is_attached", attached_);
    reader.GetNumber("attached_to", attachedTo_);
    reader.PopTable();
}

}  // namespace zubo
