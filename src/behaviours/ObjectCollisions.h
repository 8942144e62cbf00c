#pragma once
// The collision code as it meets the game's objects: the view a mask is
// built from, the pair filter's facts, the mask upkeep of the physics
// extension, the simulation's collision pass, the placement check and
// picking.
//
// The templates take any object type with the members Object offers:
//   Id(), GetBody(), GetBlueprintName(), GetExtension(int), GetMotionModel(),
//   NumTiles(), GetFlipped(), GetVisibility()
// so the same code serves Object and the tests' stand-ins.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "anim/Frame.h"
#include "behaviours/AltCollisionExtension.h"
#include "behaviours/LevelEditorExtension.h"
#include "physics/Collide.h"
#include "physics/CollisionDetection.h"
#include "physics/CollisionState.h"
#include "physics/PairFilter.h"
#include "behaviours/PhysicsExtension.h"
#include "behaviours/StretchingExtension.h"
#include "physics/Placement.h"

namespace zubo {

namespace anim {
class MotionModel;
}

// The frame a body collides with: the current frame of the selected
// alternative collision animation when there is one, else the motion
// model's current frame (none without either).
// The frame bodies collide by (no reference count is touched: it is asked
// for every body at every step).
const anim::FrameRef& CollisionFrame(const anim::MotionModel* model, const AltCollisionExtension* alternative);

// The view of a frame: its collision pixels (built on first need) as
// num_tiles copies side by side, or a plank's composite of them when given.
CollisionView ViewOfFrame(const anim::FrameRef& frame, int numTiles, bool flipped,
                          const MaskBits* composite = nullptr);

// The pair filter's facts from an object's extensions (`find` answers the
// first extension of a type, as Object::GetExtension).
using ExtensionLookup = std::function<ObjectExtensionBase*(int type)>;
PairFacts GatherPairFacts(const void* object, std::int32_t id, std::string_view blueprint,
                          const ExtensionLookup& find);

template <class O>
PhysicsExtension* PhysicsOf(const O& object) {
    return static_cast<PhysicsExtension*>(object.GetExtension(ExtensionType::kPhysics));
}

template <class O>
const AltCollisionExtension* AlternativeOf(const O& object) {
    return static_cast<const AltCollisionExtension*>(object.GetExtension(ExtensionType::kAltCollision));
}

// Whether the object takes part in the placement check: its
// LevelEditorExtension's "blocks_items".
template <class O>
bool BlocksItems(const O& object) {
    const auto* editor = static_cast<const LevelEditorExtension*>(object.GetExtension(ExtensionType::kLevelEditor));
    return editor && editor->GetSettings().blocksItems;
}

// What the object's body mask is built from.
// A plank collides with its composite of tiles unless an alternative
// collision animation is selected.
template <class O>
CollisionView CollisionViewOf(const O& object) {
    const AltCollisionExtension* alternative = AlternativeOf(object);
    const auto* stretching = static_cast<const StretchingExtension*>(object.GetExtension(ExtensionType::kStretching));
    const CollisionMask* composite =
        stretching && !(alternative && alternative->GetSelected()) ? stretching->Composite() : nullptr;
    const MaskBits bits = composite ? MaskBits{composite->Words().data(), composite->Width(), composite->Height()}
                                    : MaskBits{};
    return ViewOfFrame(CollisionFrame(object.GetMotionModel(), alternative), object.NumTiles(), object.GetFlipped(),
                       composite ? &bits : nullptr);
}

// What the object shows (picking builds from it when the body mask does not
// serve).
template <class O>
CollisionView VisibleViewOf(const O& object) {
    return ViewOfFrame(CollisionFrame(object.GetMotionModel(), nullptr), object.NumTiles(), object.GetFlipped());
}

template <class O>
PairFacts PairFactsOf(const O& object) {
    return GatherPairFacts(&object, object.Id(), object.GetBlueprintName(),
                           [&object](int type) { return object.GetExtension(type); });
}

// BuildMask of the object's physics extension (nothing without one).
template <class O>
void BuildObjectMask(O& object) {
    if (PhysicsExtension* physics = PhysicsOf(object)) physics->BuildMask(object.GetBody(), CollisionViewOf(object));
}

// The physics extension's per-step rebuild check.
template <class O>
void CheckObjectMask(O& object) {
    if (PhysicsExtension* physics = PhysicsOf(object))
        physics->CheckMask(object.GetBody(), object.Id(), CollisionViewOf(object));
}

// Picking: whether the point lies on the object, through its physics
// extension when it has one, else on its body's mask.
template <class O>
bool PointOnObject(const O& object, Vector2 point) {
    PhysicsExtension* physics = PhysicsOf(object);
    if (!physics) return PointInBody(object.GetBody(), point);
    const AltCollisionExtension* alternative = AlternativeOf(object);
    const bool alternativeActive = alternative && alternative->GetSelected();
    return physics->PointIn(object.GetBody(), alternativeActive, VisibleViewOf(object), point);
}

// The simulation's collision pass over the level's objects in list order:
// every physics extension starts its reports for the step, then every pair
// that the pair filter allows and whose masks meet is answered and reported
// to the world list and to both objects.
template <class O>
void DetectObjectCollisions(const std::vector<O*>& objects, std::vector<CollisionReport>* worldReports,
                            DetectionStats* stats = nullptr) {
    // Kept from tick to tick, so that a tick allocates nothing for them.
    thread_local std::vector<Collider> colliders;
    thread_local std::vector<PairFacts> facts;
    colliders.clear();
    facts.clear();
    for (O* object : objects) {
        PhysicsExtension* physics = PhysicsOf(*object);
        colliders.push_back(Collider{&object->GetBody(), object->Id(), physics ? &physics->Reports() : nullptr});
        facts.push_back(PairFactsOf(*object));
    }
    DetectCollisions(
        colliders, [](std::size_t i, std::size_t j) { return PairAllowed(facts[i], facts[j]); }, worldReports,
        stats);
}

// The placement check of the building mode (Blocked): an object that
// blocks items has its mask rebuilt and is tested against the other objects
// in play.
template <class O>
bool ObjectBlocked(O& object, const std::vector<O*>& inPlay) {
    if (!BlocksItems(object)) return false;
    BuildObjectMask(object);
    const PairFacts subjectFacts = PairFactsOf(object);
    std::vector<PairFacts> facts;
    facts.reserve(inPlay.size());  // the candidates point into it
    std::vector<PlacementCandidate> others;
    others.reserve(inPlay.size());
    for (O* other : inPlay) {
        if (other == &object) continue;
        facts.push_back(PairFactsOf(*other));
        others.push_back(PlacementCandidate{&other->GetBody(), &facts.back(), other->GetVisibility(), BlocksItems(*other)});
    }
    return Blocked(PlacementCandidate{&object.GetBody(), &subjectFacts, object.GetVisibility(), true}, others);
}

}  // namespace zubo
