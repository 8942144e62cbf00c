#pragma once
// What a suction device may pull: the suckable objects in a box in front of
// it, found without handing every object of the level to its script.

#include <vector>

namespace zubo {

class Object;

// An open box: a position on an edge is outside. The corners may come in
// any order.
struct SuctionBox {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;

    SuctionBox() = default;
    SuctionBox(double x1, double y1, double x2, double y2);
    bool Contains(double x, double y) const { return left < x && x < right && top < y && y < bottom; }
};

// Appends to `found`, in the order of `objects`, every visible object with a
// SuckableExtension that was not pulled within its tolerance and whose
// position lies inside the box.
void FindSuckables(const std::vector<Object*>& objects, const SuctionBox& box, std::vector<Object*>& found);

}  // namespace zubo
