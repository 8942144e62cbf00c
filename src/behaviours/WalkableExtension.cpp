/*
 * Keeps a stretch of walkable ground for its owner. Instantiate records two corners from the
 * owner's frame pivot and position. Recompute runs on every update and idle update: it turns the
 * corner picked by the facing's sign with the owner's stored facing, then stretches the segment
 * over the owner's tiles.
 */
#include "behaviours/WalkableExtension.h"

#include "graphics/Sprite.h"
#include "objects/Object.h"

namespace zubo {
namespace {

// Turns v as the facing turns (1, 0).
Vector2 TurnBy(const Vector2& facing, const Vector2& v) {
    // With facing (0, 1), v = (1, 0) becomes (0, 1); with facing (1, 0), v comes back unchanged.
    return Vector2(v.x * facing.x - v.y * facing.y, v.x * facing.y + v.y * facing.x);
}

}  // namespace

void WalkableExtension::ReadSettings(LuaDataFile&) {}

std::unique_ptr<ObjectExtensionBase> WalkableExtension::Instantiate(Object* owner) const {
    auto copy = CopyExtension(*this, owner);
    if (owner) {
        const Sprite* frame = owner->CurrentFrame();
        const Vector2 h = frame ? frame->Pivot() : Vector2();
        const Vector2 p = owner->GetPosition();
        // With no owner both corners stay at their defaults. Corner B differs from A only in
        // adding the pivot's y instead of taking it off.
        copy->cornerA_ = Vector2(p.x - h.x, p.y - h.y);
        copy->cornerB_ = Vector2(p.x - h.x, p.y + h.y);
    }
    return copy;
}

void WalkableExtension::Recompute() {
    Object* owner = GetOwner();
    if (!owner) return;
    // The stored facing: a flipped piece keeps its top where it was.
    const Vector2 facing = owner->StoredFacing();
    direction_ = facing.x > 0.0f ? facing : -facing;
    // A facing with x of 0 or less uses corner B. The end lies along facing, not direction_, so
    // with 3 tiles of width 32 and a left facing it sits 96 to the left of start.
    start_ = owner->GetPosition() + TurnBy(facing, facing.x > 0.0f ? cornerA_ : cornerB_);
    numTiles_ = owner->NumTiles();
    end_ = start_ + facing * (static_cast<float>(numTiles_) * owner->Width());
}

void WalkableExtension::Update(float) { Recompute(); }

void WalkableExtension::IdleUpdate(float) { Recompute(); }

void WalkableExtension::Save(LuaDataFile&) {}

void WalkableExtension::Load(LuaDataFile&) {}

}  // namespace zubo
