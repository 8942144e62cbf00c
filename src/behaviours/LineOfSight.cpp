/*
 * Decides whether two objects can see each other in two stages. SightBlockers gathers candidates
 * with cheap box tests, and ClearLineOfSight keeps the foreground ones and tests whole-numbered
 * points along the line between the positions against their bodies. When there is no foreground
 * candidate the view is clear without walking the line.
 */
#include "behaviours/LineOfSight.h"

#include <cmath>
#include <cstdlib>

#include "behaviours/PositionExtension.h"
#include "behaviours/StretchingExtension.h"
#include "objects/Object.h"
#include "physics/Collide.h"

namespace zubo {
namespace {

bool StrictlyInside(const Vector2& centre, float half, const Vector2& point) {
    return point.x > centre.x - half && point.x < centre.x + half && point.y > centre.y - half &&
           point.y < centre.y + half;
}

bool InForeground(const Object& object) {
    const PositionExtension* position = object.Get<PositionExtension>();
    return position && position->GetSettings().foreground;
}

}  // namespace

std::vector<Object*> SightBlockers(const Object& a, const Object& b, const std::vector<Object*>& level) {
    const Vector2 pa = a.GetPosition();
    const Vector2 pb = b.GetPosition();
    const float left = std::min(pa.x, pb.x);
    const float right = std::max(pa.x, pb.x);
    const float top = std::min(pa.y, pb.y);
    const float bottom = std::max(pa.y, pb.y);
    std::vector<Object*> blockers;
    for (Object* other : level) {
        // The two ends, hidden objects and killed objects never block.
        if (other == &a || other == &b || !other->GetVisibility() || other->Killed()) continue;
        if (other->Get<StretchingExtension>()) {
            blockers.push_back(other);
            continue;
        }
        const Vector2 centre = other->GetPosition();
        const float half = other->Width() * 0.5f;
        const float edge = centre.x - half;
        const bool holdsOne = StrictlyInside(centre, half, pa) || StrictlyInside(centre, half, pb);
        // Only the box's left edge is compared with the x range; e.g. for a = (0,0), b = (10,0)
        // and a box centred at (4,0) with width 4, the edge is 2, which lies within 0 to 10, so
        // the box is a candidate.
        const bool acrossLine =
            edge >= left && edge <= right && centre.y - half <= bottom && centre.y + half >= top;
        if (holdsOne || acrossLine) blockers.push_back(other);
    }
    return blockers;
}

bool ClearLineOfSight(const Object& a, const Object& b, const std::vector<Object*>& level) {
    std::vector<Object*> blockers;
    for (Object* candidate : SightBlockers(a, b, level))
        if (InForeground(*candidate)) blockers.push_back(candidate);
    if (blockers.empty()) return true;

    Vector2 from = a.GetPosition();
    Vector2 to = b.GetPosition();
    // Ordering the ends by x makes dx at least 0, so the loop below always runs forward.
    if (to.x < from.x) std::swap(from, to);
    // Whole steps, as the pixels of the masks are whole.
    const int dx = static_cast<int>(to.x - from.x);
    const int dy = static_cast<int>(to.y - from.y);
    const int stepY = dy < 0 ? -1 : 1;
    const int absDy = std::abs(dy);
    int error = 0;
    int y = 0;
    for (int x = 0; x <= dx; ++x) {
        const Vector2 point(from.x + static_cast<float>(x), from.y + static_cast<float>(y));
        for (const Object* blocker : blockers)
            if (PointInBody(blocker->GetBody(), point)) return false;
        // Bresenham: y moves by at most one per step in x.
        error += absDy;
        // The y != dy check holds y once it reaches the end; with dx 4 and dy 2, the points' y
        // values are 0, 1, 1, 2, 2.
        if (2 * error >= dx && y != dy) {
            y += stepY;
            error -= dx;
        }
    }
    return true;
}

}  // namespace zubo
