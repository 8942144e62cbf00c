#include "physics/CollisionDetection.h"

#include <chrono>
#include <cmath>

#include "physics/Collide.h"

namespace zubo {

namespace {

// A collider's mask box, kept side by side with the others' so that the
// rejection of far pairs runs through contiguous memory.
struct Box {
    float x, y;                   // mask centre
    float width, height;          // mask size
    bool masked;
};

Box BoxOf(const Body& body) {
    const PixelCollision& shape = body.Shape();
    const Bitmask* mask = shape.Mask();
    const Vector2 c = shape.MaskCentre();
    if (!mask) return Box{c.x, c.y, 0.0f, 0.0f, false};
    return Box{c.x, c.y, static_cast<float>(mask->Width()), static_cast<float>(mask->Height()), true};
}

// The same test, in the same arithmetic, as the narrow phase's first step.
bool Apart(const Box& a, const Box& b) {
    return !(std::fabs(a.y - b.y) <= (a.height + b.height) / 2.0f) ||
           !(std::fabs(a.x - b.x) <= (a.width + b.width) / 2.0f);
}

}  // namespace

void DetectCollisions(const std::vector<Collider>& colliders, const PairFilter& allowed,
                      std::vector<CollisionReport>* worldReports, DetectionStats* stats) {
    for (const Collider& c : colliders)
        if (c.reports) c.reports->BeginStep();

    // Kept from step to step, so that a step allocates nothing for them.
    thread_local std::vector<Box> boxes;
    boxes.clear();
    for (const Collider& c : colliders) boxes.push_back(BoxOf(*c.body));

    for (std::size_t i = 0; i < colliders.size(); ++i) {
        for (std::size_t j = i + 1; j < colliders.size(); ++j) {
            // A missing mask would make the narrow phase throw: skip the pair.
            // Far pairs go first, before the filter: it is dearer than a box
            // test and may warn about each pair it sees.
            if (!boxes[i].masked || !boxes[j].masked || Apart(boxes[i], boxes[j])) continue;
            if (!allowed(i, j)) continue;
            if (stats) ++stats->pairsAllowed;

            Body& a = *colliders[i].body;
            Body& b = *colliders[j].body;
            const Contact contact = FindContact(a, b, ResponseMoves(a, b, false));
            if (!contact.hit) continue;

            CollisionResult hit;
            if (stats && stats->timeResponse) {
                const auto start = std::chrono::steady_clock::now();
                hit = Respond(a, b, contact, false);
                stats->responseSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            } else {
                hit = Respond(a, b, contact, false);
            }
            if (stats) ++stats->hits;
            // The response moved both bodies.
            boxes[i] = BoxOf(a);
            boxes[j] = BoxOf(b);

            const CollisionReport report = ReportHit(colliders[i].id, a, colliders[j].id, b, hit);
            if (worldReports) worldReports->push_back(report);
            if (colliders[i].reports) colliders[i].reports->Add(report);
            if (colliders[j].reports) colliders[j].reports->Add(report.ForOther());
        }
    }
}

}  // namespace zubo
