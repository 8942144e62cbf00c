/*
 * Draws from std::rand() as a full shuffle would, without building the list, and DrawRepeatTarget
 * maps that draw onto a range.
 */
#include "anim/Shuffle.h"

#include <cstdlib>

namespace zubo {
namespace anim {

std::size_t ShuffledFront(std::size_t n) {
    std::size_t front = 0;
    // An n of 0 or 1 makes no rand() call and gives 0.
    for (std::size_t i = 1; i < n; ++i) {
        if (static_cast<std::size_t>(std::rand()) % (i + 1) == 0) front = i;
    }
    return front;
}

std::uint32_t DrawRepeatTarget(std::uint32_t minimum, std::uint32_t maximum) {
    if (maximum < minimum) maximum = minimum;
    // For minimum 2 and maximum 5 the count is 4, giving 2 to 5.
    std::size_t count = static_cast<std::size_t>(maximum - minimum) + 1;
    return minimum + static_cast<std::uint32_t>(ShuffledFront(count));
}

}  // namespace anim
}  // namespace zubo
