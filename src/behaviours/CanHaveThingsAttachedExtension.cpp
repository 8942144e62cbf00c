#include "behaviours/CanHaveThingsAttachedExtension.h"

#include <cstdio>

#include "data/LuaDataFile.h"

namespace zubo {
namespace {

constexpr const char* kTableName = "CanHaveThingsAttachedExtension";

std::string ObjectKey(std::size_t index) {
    char key[32];
    std::snprintf(key, sizeof key, "object%zu", index);
    return key;
}

}  // namespace

void CanHaveThingsAttachedExtension::ReadSettings(LuaDataFile& reader) {
    reader.GetString("attacheable_type", settings_.attacheableType);
    reader.GetString("shape", settings_.shape);
    reader.GetNumber("x_radius", settings_.xRadius);
    reader.GetNumber("y_radius", settings_.yRadius);
    reader.GetNumber("start_angle", settings_.startAngle);
    reader.GetNumber("end_angle", settings_.endAngle);
    reader.GetBoolean("multiple", settings_.multiple);
    RestartMarker();
}

void CanHaveThingsAttachedExtension::RestartMarker() {
    if (settings_.shape == "arc") {
        markerParameter_ = settings_.startAngle;
        markerStep_ = (settings_.endAngle - settings_.startAngle) * kArcMarkerStep;
    } else {
        markerParameter_ = 0.0f;
        markerStep_ = kLineMarkerStep;
    }
}

std::unique_ptr<ObjectExtensionBase> CanHaveThingsAttachedExtension::Instantiate(Object* owner) const {
    return CopyExtension(*this, owner);
}

void CanHaveThingsAttachedExtension::Update(float) {}

void CanHaveThingsAttachedExtension::Save(LuaDataFile& writer) {
    writer.NewTable(kTableName);
    if (!writer.PushTable(kTableName)) return;
    for (std::size_t i = 0; i < attached_.size(); ++i) writer.SetNumber(ObjectKey(i), attached_[i]);
    writer.PopTable();
}

void CanHaveThingsAttachedExtension::Load(LuaDataFile& reader) {
    if (!reader.PushTable(kTableName)) return;
    attached_.clear();
    std::int32_t id = 0;
    for (std::size_t i = 0; reader.GetNumber(ObjectKey(i), id); ++i) attached_.push_back(id);
    reader.PopTable();
}

}  // namespace zubo
