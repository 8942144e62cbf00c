#pragma once
// One packed 32-bit colour in the ARGB layout: bytes b, g, r, a from the
// lowest, so the value is a * 2^24 + r * 2^16 + g * 2^8 + b. Data files store
// the unsigned value; scripts see the channels "r", "g", "b" and "a" as
// numbers 0 to 255; floating-point users divide a channel by 255.

#include <cmath>
#include <cstdint>

namespace zubo {

struct Colour {
    std::uint32_t value = 0;

    constexpr Colour() = default;
    static constexpr Colour FromValue(std::uint32_t argb) {
        Colour c;
        c.value = argb;
        return c;
    }
    // Each number is truncated toward zero and its low 8 bits are kept.
    Colour(double r, double g, double b, double a = 255.0) {
        SetRed(r);
        SetGreen(g);
        SetBlue(b);
        SetAlpha(a);
    }

    constexpr int Alpha() const { return static_cast<int>((value >> 24) & 0xFF); }
    constexpr int Red() const { return static_cast<int>((value >> 16) & 0xFF); }
    constexpr int Green() const { return static_cast<int>((value >> 8) & 0xFF); }
    constexpr int Blue() const { return static_cast<int>(value & 0xFF); }

    void SetAlpha(double channel) { SetChannel(24, channel); }
    void SetRed(double channel) { SetChannel(16, channel); }
    void SetGreen(double channel) { SetChannel(8, channel); }
    void SetBlue(double channel) { SetChannel(0, channel); }

    // A channel as a float from 0 to 1.
    static constexpr float Unit(int channel) { return static_cast<float>(channel) / 255.0f; }

    // The low 8 bits of the number truncated toward zero (0 for what has none).
    static std::uint32_t LowByte(double number) {
        if (!std::isfinite(number)) return 0;
        const double truncated = std::fmod(std::trunc(number), 256.0);
        return static_cast<std::uint32_t>(static_cast<int>(truncated) & 0xFF);
    }

private:
    void SetChannel(int shift, double channel) {
        value = (value & ~(0xFFu << shift)) | (LowByte(channel) << shift);
    }
};

constexpr bool operator==(const Colour& a, const Colour& b) { return a.value == b.value; }
constexpr bool operator!=(const Colour& a, const Colour& b) { return a.value != b.value; }

}  // namespace zubo
