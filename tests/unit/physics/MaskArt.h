/*
 * Converts between bitmasks and text art, so tests can write masks as pictures and compare them as
 * string vectors, and builds masks with every pixel set.
 */
#pragma once
// Masks drawn as text for the tests: '#' is a set pixel, anything else clear.

#include <string>
#include <vector>

#include "physics/Bitmask.h"

namespace zubo {
namespace test {

inline Bitmask MaskFromArt(const std::vector<std::string>& rows) {
    // Width comes from the first row, so every row must be at least that long; an empty vector
    // gives a 0 by 0 mask.
    Bitmask mask(rows.empty() ? 0u : static_cast<std::uint32_t>(rows[0].size()),
                 static_cast<std::uint32_t>(rows.size()));
    for (std::uint32_t y = 0; y < mask.Height(); ++y)
        for (std::uint32_t x = 0; x < mask.Width(); ++x)
            if (rows[y][x] == '#') mask.Set(x, y);
    return mask;
}

inline std::vector<std::string> ArtFromMask(const Bitmask& mask) {
    // Every cell starts as '.', so clear pixels always read back as '.', whatever character the
    // art used.
    std::vector<std::string> rows(mask.Height(), std::string(mask.Width(), '.'));
    for (std::uint32_t y = 0; y < mask.Height(); ++y)
        for (std::uint32_t x = 0; x < mask.Width(); ++x)
            if (mask.Get(x, y)) rows[y][x] = '#';
    return rows;
}

inline Bitmask SolidMask(std::uint32_t width, std::uint32_t height) {
    Bitmask mask(width, height);
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x) mask.Set(x, y);
    return mask;
}

}  // namespace test
}  // namespace zubo
