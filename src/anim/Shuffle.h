#pragma once
// The classic shuffle on the C library's rand(): for i from 1 to n - 1, swap
// element i with element rand() % (i + 1). Motions draw with it, so the
// sequence of rand() calls is part of how the game plays.

#include <cstddef>
#include <cstdint>

namespace zubo {
namespace anim {

// Index of the element that a shuffle of n elements leaves in front.
// Consumes exactly the rand() calls of the full shuffle, but keeps no list:
// element i can only reach the front in step i (it is untouched before),
// so the front ends up holding the last i whose draw was 0.
std::size_t ShuffledFront(std::size_t n);

// min + the front of the list 0 ... (max - min) shuffled as above.
// A max below min counts as min.
std::uint32_t DrawRepeatTarget(std::uint32_t minimum, std::uint32_t maximum);

}  // namespace anim
}  // namespace zubo
