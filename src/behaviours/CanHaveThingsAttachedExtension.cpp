/*
 * Reads a host's attaching shape from its settings, keeps the ids of the pieces hanging on it, and
 * runs the highlight marker that MarkerPoint draws. IdleUpdate drops ids whose objects are gone
 * and bounces markerParameter_ between the shape's ends. Save and Load store the id list as
 * numbered keys.
 */
#include "behaviours/CanHaveThingsAttachedExtension.h"

#include <algorithm>
#include <cstdio>

#include "behaviours/Attachments.h"
#include "data/LuaDataFile.h"
#include "diagnostics/Log.h"
#include "objects/Object.h"

namespace zubo {
namespace {

constexpr const char* kTableName = "CanHaveThingsAttachedExtension";

// Keys run object0, object1 and so on; Load stops at the first missing index, so the keys have to
// stay consecutive.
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
        // The step is a fixed fraction of the arc's span, so its sign follows the direction from
        // start angle to end angle; an arc from 0 to pi steps by about 0.029.
        markerStep_ = (settings_.endAngle - settings_.startAngle) * kArcMarkerStep;
    } else {
        markerParameter_ = 0.0f;
        markerStep_ = kLineMarkerStep;
    }
}

std::unique_ptr<ObjectExtensionBase> CanHaveThingsAttachedExtension::Instantiate(Object* owner) const {
    auto copy = CopyExtension(*this, owner);
    copy->highlighted_ = false;
    return copy;
}

void CanHaveThingsAttachedExtension::Update(float) {}

void CanHaveThingsAttachedExtension::IdleUpdate(float) {
    attached_.erase(std::remove_if(attached_.begin(), attached_.end(),
                                   [](std::int32_t id) { return FindObjectById(id) == nullptr; }),
                    attached_.end());
    float low, high;
    if (settings_.shape == "arc") {
        low = settings_.startAngle;
        high = settings_.endAngle;
    } else if (settings_.shape == "line") {
        const Object* owner = GetOwner();
        low = 0.0f;
        // The line marker runs from tile 0 to the last tile's index; a one-tile line gives 0 to 0.
        high = owner ? static_cast<float>(owner->NumTiles() - 1) : 0.0f;
    } else {
        Log::Message("incorrect shape for attaching extension");
        return;
    }
    // Swapped so that an arc given with its end before its start still bounds the marker.
    if (low > high) std::swap(low, high);
    markerParameter_ += markerStep_;
    // The step flips only after the marker has passed an end, so it overshoots by at most one step
    // before turning back.
    if (markerParameter_ < low || markerParameter_ > high) markerStep_ = -markerStep_;
}

void CanHaveThingsAttachedExtension::Save(LuaDataFile& writer) {
    writer.NewTable(kTableName);
    if (!writer.PushTable(kTableName)) return;
    for (std::size_t i = 0; i < attached_.size(); ++i) writer.SetNumber(ObjectKey(i), attached_[i]);
    writer.PopTable();
}

void CanHaveThingsAttachedExtension::Load(LuaDataFile& reader) {
    if (!reader.PushTable(kTableName)) return;
    // Cleared only once the table is found, so a save without the table keeps the current list.
    attached_.clear();
    std::int32_t id = 0;
    for (std::size_t i = 0; reader.GetNumber(ObjectKey(i), id); ++i) attached_.push_back(id);
    reader.PopTable();
}

}  // namespace zubo
