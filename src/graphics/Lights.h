#pragma once
// Point lights: plain records kept by handle. Scripts, lighting pieces and
// effects create and move them; a normal-mapped sprite is lit by the three
// lights nearest to it.

#include <cstdint>
#include <map>

#include "core/Vector2.h"

namespace zubo {

struct LightRecord {
    float colour[4] = {};       // r, g, b, a, each 0..1
    float colour2[4] = {};      // kept, always 0 in practice
    float position[3] = {};     // x, y and depth
    float attenuation[3] = {};  // a0, a1, a2
    float derived = 0.0f;       // 1 / (2 * a0)
    float range = 0.0f;         // farther than this in x and y: not considered
};

class LightTable {
public:
    // A new all-zero light; handles start at 1.
    std::uint16_t Create();
    const LightRecord* Get(std::uint16_t handle) const;
    // Stores the record of an existing light and recomputes its derived value.
    bool Set(std::uint16_t handle, const LightRecord& record);
    void Remove(std::uint16_t handle) { lights_.erase(handle); }
    bool Exists(std::uint16_t handle) const { return lights_.count(handle) != 0; }
    void Clear();

    const std::map<std::uint16_t, LightRecord>& Lights() const { return lights_; }

private:
    std::map<std::uint16_t, LightRecord> lights_;
    std::uint16_t next_ = 1;
};

constexpr int kMaxLightsPerSprite = 3;

// The lights that reach the point (x, y, 0), nearest first by their full
// distance, at most three. Returns how many were stored.
int SelectLights(const LightTable& table, float x, float y,
                 const LightRecord* out[kMaxLightsPerSprite]);

// The script side of lights: colours are packed ARGB, converted to 0..1.
std::uint16_t CreateLight(LightTable& table, const Vector2& position, std::uint32_t colour,
                          float range, float z);
void MoveLight(LightTable& table, std::uint16_t handle, const Vector2& position);
void SetLightAttenuation(LightTable& table, std::uint16_t handle, float a0, float a1);

// Splits a packed ARGB colour into r, g, b, a from 0 to 1.
void ColourToFloats(std::uint32_t argb, float out[4]);

// The light table of the graphics engine; none outside its lifetime.
LightTable* GetLightTable();

}  // namespace zubo
