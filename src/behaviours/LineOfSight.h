#pragma once
// Whether anything in the foreground stands between two objects: the test
// an eater makes before it bites and the robot makes before it swings.

#include <vector>

namespace zubo {

class Object;

// The objects that could stand between a and b: every other visible object
// whose square box (side: its width, centred on its position) holds a's or
// b's position strictly inside, or whose box's left edge lies within the x
// range of the two positions while its y range meets theirs; and every
// other visible plank (stretching object), however far.
std::vector<Object*> SightBlockers(const Object& a, const Object& b, const std::vector<Object*>& level);

// Walks the line between the two positions from its left end in steps of 1
// in x, y following by whole steps, and answers false when a point lies on
// the body of a candidate drawn in the foreground.
bool ClearLineOfSight(const Object& a, const Object& b, const std::vector<Object*>& level);

}  // namespace zubo
