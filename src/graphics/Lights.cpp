/*
 * Keeps point lights in a map keyed by 16-bit handle, with 0 never handed out so it can signal
 * failure. Every change goes through LightTable::Set, which recomputes the derived value from a0,
 * so the script helpers copy the current record, edit it and store it back.
 */
#include "graphics/Lights.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "diagnostics/Log.h"
#include "graphics/GraphicsEngine.h"

namespace zubo {

// Tries at most 0x10000 times, more than the 65535 nonzero handles, so it returns 0 only when
// every one is in use.
std::uint16_t LightTable::Create() {
    // After the counter wraps, handles still in use are passed over so that
    // a new light never replaces a living one.
    for (int tries = 0; tries < 0x10000; ++tries) {
        const std::uint16_t handle = next_;
        // Wrapping to 1 rather than 0 keeps 0 free as the failure value.
        if (next_ == 0xFFFF) {
            Log::Warning("Light handles wrapping around");
            next_ = 1;
        } else {
            ++next_;
        }
        if (!lights_.count(handle)) {
            lights_[handle] = LightRecord{};
            return handle;
        }
    }
    return 0;
}

const LightRecord* LightTable::Get(std::uint16_t handle) const {
    auto it = lights_.find(handle);
    return it == lights_.end() ? nullptr : &it->second;
}

bool LightTable::Set(std::uint16_t handle, const LightRecord& record) {
    auto it = lights_.find(handle);
    if (it == lights_.end()) return false;
    it->second = record;
    const float a0 = record.attenuation[0];
    // With a0 = 1 this gives 0.5; a zero a0 stores 0 instead of dividing by zero.
    it->second.derived = a0 != 0.0f ? 1.0f / (2.0f * a0) : 0.0f;
    return true;
}

void LightTable::Clear() {
    lights_.clear();
    next_ = 1;
}

int SelectLights(const LightTable& table, float x, float y,
                 const LightRecord* out[kMaxLightsPerSprite]) {
    struct Candidate {
        const LightRecord* light;
        float distance;
    };
    std::vector<Candidate> near;
    for (const auto& entry : table.Lights()) {
        const LightRecord& l = entry.second;
        // The sprite lies at depth 0, so the light's own depth is its whole z distance.
        const float dx = l.position[0] - x, dy = l.position[1] - y, dz = l.position[2];
        // Range is tested on x and y only while ordering uses all three: a light offset by (3, 4,
        // 12) passes a range of 5 and sorts at distance 13.
        if (std::sqrt(dx * dx + dy * dy) > l.range) continue;
        near.push_back({&l, std::sqrt(dx * dx + dy * dy + dz * dz)});
    }
    // A stable sort keeps lights at equal distance in ascending handle order, the map's order.
    std::stable_sort(near.begin(), near.end(),
                     [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
    const int n = std::min<int>(kMaxLightsPerSprite, static_cast<int>(near.size()));
    for (int i = 0; i < n; ++i) out[i] = near[i].light;
    return n;
}

// 0x80FF0000 gives r 1, g 0, b 0 and a 128/255, about 0.5.
void ColourToFloats(std::uint32_t argb, float out[4]) {
    out[0] = ((argb >> 16) & 0xFF) / 255.0f;
    out[1] = ((argb >> 8) & 0xFF) / 255.0f;
    out[2] = (argb & 0xFF) / 255.0f;
    out[3] = ((argb >> 24) & 0xFF) / 255.0f;
}

std::uint16_t CreateLight(LightTable& table, const Vector2& position, std::uint32_t colour,
                          float range, float z) {
    const std::uint16_t handle = table.Create();
    if (!handle) return 0;
    LightRecord record;
    ColourToFloats(colour, record.colour);
    record.position[0] = position.x;
    record.position[1] = position.y;
    record.position[2] = z;
    record.range = range;
    // Defaults of a0 1, a1 1/512 and a2 1 make Set store a derived value of 0.5.
    record.attenuation[0] = 1.0f;
    record.attenuation[1] = 1.0f / 512.0f;
    record.attenuation[2] = 1.0f;
    table.Set(handle, record);
    return handle;
}

void MoveLight(LightTable& table, std::uint16_t handle, const Vector2& position) {
    const LightRecord* light = table.Get(handle);
    if (!light) return;
    LightRecord record = *light;
    record.position[0] = position.x;
    record.position[1] = position.y;
    table.Set(handle, record);
}

void SetLightAttenuation(LightTable& table, std::uint16_t handle, float a0, float a1) {
    const LightRecord* light = table.Get(handle);
    if (!light) return;
    LightRecord record = *light;
    record.attenuation[0] = a0;
    record.attenuation[1] = a1;
    record.attenuation[2] = 1.0f;
    table.Set(handle, record);
}

LightTable* GetLightTable() {
    GraphicsEngine* engine = GetGraphicsEngine();
    return engine ? &engine->Lights() : nullptr;
}

}  // namespace zubo
