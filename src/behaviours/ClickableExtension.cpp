/*
 * Maps a pointer to one of the owner's rectangular zones in its current frame and runs the script
 * handler numbered after the first zone that holds it. LocalPoint first undoes the owner's
 * position, rotation and flip. PassClick walks a copy of the object list. It clicks only live
 * objects that have physics and whose body contains the pointer.
 */
#include "behaviours/ClickableExtension.h"

#include <string>

#include "behaviours/FlippableExtension.h"
#include "behaviours/PhysicsExtension.h"
#include "physics/Collide.h"
#include "data/LuaDataFile.h"
#include "graphics/Sprite.h"
#include "objects/Object.h"

#include <cmath>

namespace zubo {

void ClickableExtension::ReadSettings(LuaDataFile& reader) {
    // Keys name zones by word, so the first zone reads use_zone_one, zone_one_left and so on.
    static const char* const kNumbers[] = {"one", "two", "three"};
    for (std::size_t i = 0; i < settings_.zones.size(); ++i) {
        Zone& zone = settings_.zones[i];
        const std::string number = kNumbers[i];
        reader.GetBoolean("use_zone_" + number, zone.use);
        reader.GetNumber("zone_" + number + "_left", zone.left);
        reader.GetNumber("zone_" + number + "_top", zone.top);
        reader.GetNumber("zone_" + number + "_right", zone.right);
        reader.GetNumber("zone_" + number + "_bottom", zone.bottom);
    }
}

std::unique_ptr<ObjectExtensionBase> ClickableExtension::Instantiate(Object* owner) const {
    return CopyExtension(*this, owner);
}

void ClickableExtension::Update(float) {}

void ClickableExtension::Save(LuaDataFile&) {}

void ClickableExtension::Load(LuaDataFile&) {}

}  // namespace zubo

namespace zubo {

Vector2 ClickableExtension::LocalPoint(const Vector2& pointer) const {
    const Object* owner = GetOwner();
    const Sprite* frame = owner ? owner->CurrentFrame() : nullptr;
    // Without a frame there is nothing to measure against; ZoneAt checks for this before calling.
    if (!frame) return Vector2(-1.0f, -1.0f);
    const float w = static_cast<float>(frame->SourceWidth()), h = static_cast<float>(frame->SourceHeight());
    const Vector2 facing = owner->StoredFacing();
    const float theta = std::atan2(facing.y, facing.x);
    const float c = std::cos(theta), s = std::sin(theta);
    // The frame's top-left corner in the world, then the pointer from there.
    const Vector2 corner = owner->GetPosition() + Vector2(c * (-w / 2) - s * (-h / 2), s * (-w / 2) + c * (-h / 2));
    const Vector2 d(pointer.x - corner.x, pointer.y - corner.y);
    // Rotating d by -theta expresses it in the frame's own axes.
    Vector2 local(c * d.x + s * d.y, -s * d.x + c * d.y);
    // A flipped image mirrors x across the frame width: with width 64, a local x of 10 becomes 54.
    if (owner->Get<FlippableExtension>() && owner->GetFlipped()) local.x = w - local.x;
    return local;
}

int ClickableExtension::ZoneAt(const Vector2& pointer) const {
    if (!GetOwner() || !GetOwner()->CurrentFrame()) return 0;
    const Vector2 local = LocalPoint(pointer);
    for (std::size_t i = 0; i < settings_.zones.size(); ++i) {
        const Zone& zone = settings_.zones[i];
        if (!zone.use) continue;
        // A used zone whose four bounds are all 0 covers the whole frame, wherever the pointer is.
        const bool whole = zone.left == 0 && zone.top == 0 && zone.right == 0 && zone.bottom == 0;
        // Zones are tried in order and the first match wins, so where zones overlap the lower
        // number takes the click; 0 is left to mean no zone.
        if (whole || (local.x >= zone.left && local.x <= zone.right && local.y >= zone.top && local.y <= zone.bottom))
            return static_cast<int>(i) + 1;
    }
    return 0;
}

bool ClickableExtension::Click(const Vector2& pointer) {
    const int zone = ZoneAt(pointer);
    if (zone == 0) return false;
    // Zone numbers start at 1, so the handlers are OnClick1, OnClick2 and so on.
    GetOwner()->Script().Call("OnClick" + std::to_string(zone));
    return true;
}

void PassClick(const std::vector<Object*>& objects, const Vector2& pointer) {
    const std::vector<Object*> clicked = objects;  // a click may change the level
    for (Object* object : clicked) {
        if (!object || object->Killed()) continue;
        ClickableExtension* clickable = object->Get<ClickableExtension>();
        // Only objects with physics can be hit, because the test uses the shape of the body.
        if (!clickable || !object->Get<PhysicsExtension>()) continue;
        if (PointInBody(object->GetBody(), pointer)) clickable->Click(pointer);
    }
}

}  // namespace zubo
