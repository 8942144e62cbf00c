#include "behaviours/CanBeAttachedExtension.h"

#include "behaviours/Attachments.h"
#include "data/LuaDataFile.h"
#include "objects/Object.h"

namespace zubo {

void CanBeAttachedExtension::ReadSettings(LuaDataFile& reader) {
    reader.GetString("attacheable_type", settings_.attacheableType);
    reader.GetBoolean("must_be_attached", settings_.mustBeAttached);
    reader.GetBoolean("force_facing", settings_.forceFacing);
    attached_ = false;
    attachedTo_ = 0;
    placeKnown_ = false;
}

std::unique_ptr<ObjectExtensionBase> CanBeAttachedExtension::Instantiate(Object* owner) const {
    auto copy = CopyExtension(*this, owner);
    copy->placeKnown_ = false;
    return copy;
}

void CanBeAttachedExtension::Update(float) {
    if (!attached_) return;
    // A piece whose host is gone hangs on nothing and falls free.
    Object* owner = GetOwner();
    Object* host = FindObjectById(attachedTo_);
    if (!owner) return;
    if (!host || host->Killed()) {
        Detach(*owner);
        return;
    }
    if (!placeKnown_) KeepPlaceOn(*host);
    const Vector2 f = host->StoredFacing();
    const Vector2 c = host->GetPosition();
    // Moved rather than placed: the host's motion is the piece's velocity
    // when it comes free.
    owner->SetPosition(c + Vector2(place_.x * f.x - place_.y * f.y, place_.x * f.y + place_.y * f.x));
}

void CanBeAttachedExtension::KeepPlaceOn(const Object& host) {
    const Object* owner = GetOwner();
    if (!owner) return;
    // Its place on the host's shape, not where it happens to be: a piece
    // that has sagged for a step before it first rides hangs right again.
    Vector2 point, facing;
    AttachPoint(host, owner->GetPosition(), point, facing);
    const Vector2 f = host.StoredFacing();
    const Vector2 d = point - host.GetPosition();
    place_ = Vector2(d.x * f.x + d.y * f.y, -d.x * f.y + d.y * f.x);
    placeKnown_ = true;
}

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
    placeKnown_ = false;
}

}  // namespace zubo
