#include "behaviours/TeleporterExtension.h"

#include "data/LuaDataFile.h"

namespace zubo {

void TeleporterExtension::ReadSettings(LuaDataFile& reader) {
    reader.GetBoolean("enabled", settings_.enabled);
    reader.GetNumber("radius", settings_.radius);
    reader.GetNumber("delay", settings_.delay);
    reader.GetNumber("queue_size", settings_.queueSize);
    reader.GetString("poofin_fx", settings_.poofinFx);
    reader.GetString("poofout_fx", settings_.poofoutFx);
}

std::unique_ptr<ObjectExtensionBase> TeleporterExtension::Instantiate(Object* owner) const {
    auto copy = CopyExtension(*this, owner);
    copy->partner_ = 0;
    copy->queue_.clear();
    copy->arrived_.clear();
    return copy;
}

void TeleporterExtension::Update(float) {}

// Nothing joins the queue until teleporters swallow objects; releasing the
// last one at this teleporter comes with that.
Object* TeleporterExtension::ReleaseObject() { return nullptr; }

void TeleporterExtension::Save(LuaDataFile& writer) {
    writer.NewTable("TeleporterExtension");
    if (!writer.PushTable("TeleporterExtension")) return;
    writer.SetNumber("colour", colour_);
    writer.SetBoolean("cloned", cloned_);
    writer.PopTable();
}

void TeleporterExtension::Load(LuaDataFile& reader) {
    if (!reader.PushTable("TeleporterExtension")) return;
    reader.GetNumber("colour", colour_);
    reader.GetBoolean("cloned", cloned_);
    reader.PopTable();
}

}  // namespace zubo
