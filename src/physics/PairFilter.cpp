/*
 * Decides whether two objects may collide through a chain of checks on their gathered facts, and
 * the first check that fails answers no. An object without a PositionExtension is warned about in
 * each pair that gets past the first three checks.
 */
#include "physics/PairFilter.h"

#include <string>

#include "diagnostics/Log.h"

namespace zubo {

namespace {

void WarnWithoutPosition(const PairFacts& facts) {
    if (facts.hasPosition) return;
    // The missing blank before "is" is the game's own text.
    Log::Warning("%s", ("The item " + std::string(facts.blueprint) +
                        "is missing the PositionExtension - using default values").c_str());
}

// Without position facts an object is foreground only, so it can meet only foreground objects.
bool Foreground(const PairFacts& facts) { return facts.hasPosition ? facts.foreground : true; }
bool Background(const PairFacts& facts) { return facts.hasPosition ? facts.background : false; }

bool ScaredMeetsStandingPuffbot(const PairFacts& scared, const PairFacts& puffbot) {
    return scared.blueprint == "zubo_scared" && puffbot.blueprint == "puffbot" && puffbot.walker &&
           puffbot.standing;
}

}  // namespace

bool PairAllowed(const PairFacts& a, const PairFacts& b) {
    if (a.object == b.object) return false;
    if (a.collisionsOff || b.collisionsOff) return false;
    if (a.platform && b.platform) return false;

    WarnWithoutPosition(a);
    WarnWithoutPosition(b);
    const bool bothForeground = Foreground(a) && Foreground(b);
    const bool bothBackground = Background(a) && Background(b);
    // Both must share a group; for example, a foreground-only A and a background-only B are
    // refused.
    if (!bothForeground && !bothBackground) return false;

    // A walker does not collide with what it walks on.
    if (a.walker) {
        if (a.surfaceOwner && a.surfaceOwner == b.object) return false;
    } else if (b.walker) {
        if (b.surfaceOwner && b.surfaceOwner == a.object) return false;
    }

    if (a.attached && a.attachedTo == b.id) return false;
    if (b.attached && b.attachedTo == a.id) return false;

    // Checked both ways, since either argument may be the scared one.
    if (ScaredMeetsStandingPuffbot(a, b) || ScaredMeetsStandingPuffbot(b, a)) return false;
    return true;
}

}  // namespace zubo
