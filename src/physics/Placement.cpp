/*
 * Tests a piece against everything in play one by one and returns true at the first pixel hit. A
 * pair where either body lacks a mask is logged and passed over rather than ending the check.
 */
#include "physics/Placement.h"

#include <string>

#include "diagnostics/Log.h"
#include "physics/Collide.h"

namespace zubo {

bool Blocked(const PlacementCandidate& subject, const std::vector<PlacementCandidate>& inPlay) {
    if (!subject.blocksItems) return false;
    for (const PlacementCandidate& other : inPlay) {
        if (other.body == subject.body || !other.blocksItems) continue;
        if (!subject.visible || !other.visible) continue;
        if (!PairAllowed(*subject.facts, *other.facts)) continue;
        try {
            if (Collide(*subject.body, *other.body, true).hit) return true;
        } catch (const MissingMaskError& error) {
            // FirstBody picks which of the two had no mask; the subject is the first body passed
            // to Collide.
            const PairFacts& bare = error.FirstBody() ? *subject.facts : *other.facts;
            Log::Message("%s has no collision!", std::string(bare.blueprint).c_str());
        }
    }
    return false;
}

}  // namespace zubo
