#pragma once
// Pixel edits on ARGB texture pixels (platforms lose discs of pixels when
// something explodes on them).

#include <cstdint>
#include <vector>

namespace zubo {

// Fills the disc at (x, y) of radius r (all truncated to integers) with the
// value, by the midpoint circle walk. Each horizontal span first blackens a
// visible start pixel and afterwards a visible pixel just after its end, so
// the hole gets a dark rim on its right and at its top and bottom.
void ClearDiscPixels(std::vector<std::uint32_t>& argb, int width, int height, float x, float y,
                     float r, std::uint32_t value);

}  // namespace zubo
