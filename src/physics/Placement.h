#pragma once
// The building mode's placement check: a piece may not be put down where its
// pixels would lie on another piece that blocks items.

#include <vector>

#include "physics/Body.h"
#include "physics/PairFilter.h"

namespace zubo {

// One object in play as the placement check sees it.
struct PlacementCandidate {
    Body* body = nullptr;
    const PairFacts* facts = nullptr;
    bool visible = true;
    bool blocksItems = false;  // its LevelEditorExtension's "blocks_items"
};

// Whether the subject, whose mask the caller has just rebuilt, meets any
// other visible object of `inPlay` that blocks items and that the pair filter
// lets it collide with. A subject that does not block items is never
// blocked. A pair with a body without a mask logs "%s has no collision!"
// with that object's blueprint name and is skipped.
bool Blocked(const PlacementCandidate& subject, const std::vector<PlacementCandidate>& inPlay);

}  // namespace zubo
