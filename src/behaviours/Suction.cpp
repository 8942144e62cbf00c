/*
 * Turns a box's two corners into sorted edges and picks out the objects that a suction device may
 * pull now.
 */
#include "behaviours/Suction.h"

#include <algorithm>

#include "behaviours/SuckableExtension.h"
#include "objects/Object.h"

namespace zubo {

SuctionBox::SuctionBox(double x1, double y1, double x2, double y2)
    : left(std::min(x1, x2)), top(std::min(y1, y2)), right(std::max(x1, x2)), bottom(std::max(y1, y2)) {}

// `found` is not cleared here, so the caller must empty it between queries.
void FindSuckables(const std::vector<Object*>& objects, const SuctionBox& box, std::vector<Object*>& found) {
    for (Object* object : objects) {
        const SuckableExtension* suckable = object->Get<SuckableExtension>();
        // The cheap flag checks come before the position test.
        if (!suckable || !object->GetVisibility() || suckable->WasRecentlySucked()) continue;
        const Vector2 at = object->GetPosition();
        if (box.Contains(at.x, at.y)) found.push_back(object);
    }
}

}  // namespace zubo
