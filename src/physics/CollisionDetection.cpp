#include "physics/CollisionDetection.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "physics/Collide.h"

namespace zubo {

namespace {

// The colliders' mask boxes, each value in an array of its own, so that the
// rejection of far pairs tests several pairs at once. A collider without a
// mask gets a box at no place (not a number), which meets no box.
class Boxes {
public:
    void Reset(std::size_t count) {
        // Room for a whole group of lanes past the last box; those lanes
        // hold no place either.
        const std::size_t padded = (count + kLanes - 1) / kLanes * kLanes + kLanes;
        x_.assign(padded, kNowhere);
        y_.assign(padded, kNowhere);
        width_.assign(padded, 0.0f);
        height_.assign(padded, 0.0f);
    }

    void Take(std::size_t i, const Body& body) {
        // Only the mask's size: a mask not turned yet stays so until a pair
        // needs its pixels.
        const PixelCollision& shape = body.Shape();
        std::uint32_t width = 0, height = 0;
        if (!shape.MaskSize(width, height)) {
            x_[i] = y_[i] = kNowhere;
            width_[i] = height_[i] = 0.0f;
            return;
        }
        const Vector2 c = shape.MaskCentre();
        x_[i] = c.x;
        y_[i] = c.y;
        width_[i] = static_cast<float>(width);
        height_[i] = static_cast<float>(height);
    }

    // Bit k set when the boxes of i and first + k meet, for the lanes
    // from first on: the narrow phase's first test, in the same arithmetic
    // (halving is exact however it is written). Boxes at no place meet
    // nothing, as every comparison with a value that is not a number fails.
    unsigned Meeting(std::size_t i, std::size_t first) const {
#if defined(__SSE2__)
        const __m128 xi = _mm_set1_ps(x_[i]), yi = _mm_set1_ps(y_[i]);
        const __m128 wi = _mm_set1_ps(width_[i]), hi = _mm_set1_ps(height_[i]);
        const __m128 half = _mm_set1_ps(0.5f);
        const __m128 sign = _mm_set1_ps(-0.0f);
        const __m128 dy = _mm_andnot_ps(sign, _mm_sub_ps(yi, _mm_loadu_ps(&y_[first])));
        const __m128 dx = _mm_andnot_ps(sign, _mm_sub_ps(xi, _mm_loadu_ps(&x_[first])));
        const __m128 reachY = _mm_mul_ps(_mm_add_ps(hi, _mm_loadu_ps(&height_[first])), half);
        const __m128 reachX = _mm_mul_ps(_mm_add_ps(wi, _mm_loadu_ps(&width_[first])), half);
        const __m128 meet = _mm_and_ps(_mm_cmple_ps(dy, reachY), _mm_cmple_ps(dx, reachX));
        return static_cast<unsigned>(_mm_movemask_ps(meet));
#else
        unsigned bits = 0;
        for (std::size_t k = 0; k < kLanes; ++k) {
            const std::size_t j = first + k;
            if (std::fabs(y_[i] - y_[j]) <= (height_[i] + height_[j]) / 2.0f &&
                std::fabs(x_[i] - x_[j]) <= (width_[i] + width_[j]) / 2.0f)
                bits |= 1u << k;
        }
        return bits;
#endif
    }

    static constexpr std::size_t kLanes = 4;

private:
    static constexpr float kNowhere = std::numeric_limits<float>::quiet_NaN();
    std::vector<float> x_, y_, width_, height_;
};

}  // namespace

void DetectCollisions(const std::vector<Collider>& colliders, const PairFilter& allowed,
                      std::vector<CollisionReport>* worldReports, DetectionStats* stats) {
    for (const Collider& c : colliders)
        if (c.reports) c.reports->BeginStep();

    // Kept from step to step, so that a step allocates nothing for them.
    thread_local Boxes boxes;
    const std::size_t count = colliders.size();
    boxes.Reset(count);
    for (std::size_t i = 0; i < count; ++i) boxes.Take(i, *colliders[i].body);

    constexpr std::size_t kLanes = Boxes::kLanes;
    for (std::size_t i = 0; i < count; ++i) {
        // The pairs (i, j), j after i, a group of lanes at a time. A pair
        // with a missing mask would make the narrow phase throw: its boxes
        // never meet. Far pairs go first, before the filter: it is dearer
        // than a box test and may warn about each pair it sees.
        for (std::size_t first = (i + 1) / kLanes * kLanes; first < count; first += kLanes) {
            unsigned meeting = boxes.Meeting(i, first);
            // Lanes up to i, and past the last collider, are no pairs.
            if (first <= i) meeting &= ~0u << (i + 1 - first);
            if (count - first < kLanes) meeting &= (1u << (count - first)) - 1u;
            while (meeting) {
                const unsigned lane = static_cast<unsigned>(__builtin_ctz(meeting));
                meeting &= meeting - 1u;
                const std::size_t j = first + lane;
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
                    stats->responseSeconds +=
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                } else {
                    hit = Respond(a, b, contact, false);
                }
                if (stats) ++stats->hits;
                // The response moved both bodies: the rest of the group is
                // tested again against i's new box.
                boxes.Take(i, a);
                boxes.Take(j, b);
                meeting = boxes.Meeting(i, first) & (~0u << (lane + 1));
                if (count - first < kLanes) meeting &= (1u << (count - first)) - 1u;

                const CollisionReport report = ReportHit(colliders[i].id, a, colliders[j].id, b, hit);
                if (worldReports) worldReports->push_back(report);
                if (colliders[i].reports) colliders[i].reports->Add(report);
                if (colliders[j].reports) colliders[j].reports->Add(report.ForOther());
            }
        }
    }
}

}  // namespace zubo
