/*
 * Keeps one light in the light table for its object in the building modes. IdleUpdate creates the
 * light from the settings when the object is visible, moves it with the object after that, and
 * removes it while the object is hidden. The handle is the only link: a copy starts without one,
 * and the destructor removes it. IsLit checks every light of the table against the object's
 * position.
 */
#include "behaviours/LightingExtension.h"

#include "data/LuaDataFile.h"
#include "graphics/Lights.h"
#include "objects/Object.h"

#include <cmath>

namespace zubo {

void LightingExtension::ReadSettings(LuaDataFile& reader) {
    reader.GetBoolean("light_enabled", settings_.lightEnabled);
    reader.GetNumber("red", settings_.red);
    reader.GetNumber("green", settings_.green);
    reader.GetNumber("blue", settings_.blue);
    reader.GetNumber("outer_radius", settings_.outerRadius);
    reader.GetNumber("inner_radius", settings_.innerRadius);
}

std::unique_ptr<ObjectExtensionBase> LightingExtension::Instantiate(Object* owner) const {
    auto copy = CopyExtension(*this, owner);
    // A copy that shared the source's handle would move and remove the source's light.
    copy->light_ = kNoLight;
    return copy;
}

LightingExtension::~LightingExtension() {
    if (light_ == kNoLight) return;
    if (LightTable* table = GetLightTable()) table->Remove(static_cast<std::uint16_t>(light_));
}

void LightingExtension::Update(float) {}

void LightingExtension::IdleUpdate(float) {
    if (suppressed_) return;
    Object* owner = GetOwner();
    LightTable* table = GetLightTable();
    if (!owner || !table) return;
    // Hiding removes the light, so it is made afresh from the settings when the object shows
    // again.
    if (!owner->GetVisibility()) {
        if (light_ != kNoLight) table->Remove(static_cast<std::uint16_t>(light_));
        light_ = kNoLight;
        return;
    }
    const Vector2 position = owner->GetPosition();
    if (light_ == kNoLight) {
        if (!settings_.lightEnabled) return;
        LightRecord record;
        // Only the low 8 bits of each channel count: 255 gives 1.0, and 300 gives 44/255.
        record.colour[0] = static_cast<float>(settings_.red & 0xFF) / 255.0f;
        record.colour[1] = static_cast<float>(settings_.green & 0xFF) / 255.0f;
        record.colour[2] = static_cast<float>(settings_.blue & 0xFF) / 255.0f;
        record.colour[3] = 1.0f;
        record.position[0] = position.x;
        record.position[1] = position.y;
        record.position[2] = -100.0f;
        record.attenuation[0] = settings_.outerRadius;
        record.attenuation[1] = settings_.innerRadius;
        record.attenuation[2] = 1.0f;
        record.range = 10000.0f;
        const std::uint16_t handle = table->Create();
        table->Set(handle, record);
        light_ = handle;
        return;
    }
    const LightRecord* current = table->Get(static_cast<std::uint16_t>(light_));
    if (!current) {  // removed from outside: made again at the next update
        light_ = kNoLight;
        return;
    }
    // Only x and y are replaced; colour, attenuation and depth stay as they were created.
    LightRecord moved = *current;
    moved.position[0] = position.x;
    moved.position[1] = position.y;
    table->Set(static_cast<std::uint16_t>(light_), moved);
}

bool LightingExtension::IsLit() const {
    const Object* owner = GetOwner();
    const LightTable* table = GetLightTable();
    if (!owner || !table) return false;
    const Vector2 position = owner->GetPosition();
    for (const auto& entry : table->Lights()) {
        const LightRecord& light = entry.second;
        // Uses a0 (the outer radius) as the half-size of a square, not a circle: a light at (0,0)
        // with a0 10 reaches (9,9) but not (10,0).
        if (std::fabs(position.x - light.position[0]) < light.attenuation[0] &&
            std::fabs(position.y - light.position[1]) < light.attenuation[0])
            return true;
    }
    return false;
}

void LightingExtension::Save(LuaDataFile&) {}

void LightingExtension::Load(LuaDataFile&) {}

}  // namespace zubo
