/*
 * Turns a game object into what the collision code needs: the frame it collides with, the view of
 * that frame's pixels a mask is built from, and the facts the pair filter reads from its
 * extensions. The header's templates call these for every body at every step, so no frame is
 * copied and a frame's pixels are built only once.
 */
#include "behaviours/ObjectCollisions.h"

#include "anim/Animation.h"
#include "anim/MotionModel.h"
#include "behaviours/CanBeAttachedExtension.h"
#include "behaviours/PlatformExtension.h"
#include "behaviours/PositionExtension.h"
#include "behaviours/WalkableExtension.h"
#include "behaviours/WalkingExtension.h"
#include "graphics/Sprite.h"

namespace zubo {

const anim::FrameRef& CollisionFrame(const anim::MotionModel* model, const AltCollisionExtension* alternative) {
    // A static empty reference lets the function return by reference even when there is neither an
    // alternative nor a model.
    static const anim::FrameRef kNone;
    if (alternative && alternative->GetSelected()) return alternative->GetSelected()->CurrentSprite();
    return model ? model->CurrentSprite() : kNone;
}

CollisionView ViewOfFrame(const anim::FrameRef& frame, int numTiles, bool flipped, const MaskBits* composite) {
    CollisionView view;
    // A default view with no frame comes back when there is no frame or the frame yields no
    // collision pixels.
    if (!frame) return view;
    frame->BuildCollisionMask();
    const CollisionMask* pixels = frame->GetCollisionMask();
    if (!pixels) return view;
    view.frame = frame.get();
    view.flipped = flipped;
    view.pixels.frameWidth = pixels->Width();
    view.pixels.frameHeight = pixels->Height();
    view.pixels.numTiles = numTiles;
    // With a composite the bits come from it, while the recorded frame size stays that of the
    // single frame.
    view.pixels.source = composite ? *composite : MaskBits{pixels->Words().data(), pixels->Width(), pixels->Height()};
    return view;
}

PairFacts GatherPairFacts(const void* object, std::int32_t id, std::string_view blueprint,
                          const ExtensionLookup& find) {
    PairFacts facts;
    facts.object = object;
    facts.id = id;
    facts.blueprint = blueprint;
    // An object without a physics extension keeps collisionsOff at its PairFacts default.
    if (const auto* physics = static_cast<const PhysicsExtension*>(find(ExtensionType::kPhysics)))
        facts.collisionsOff = !physics->CollisionsEnabled();
    facts.platform = find(ExtensionType::kPlatform) != nullptr;
    if (const auto* position = static_cast<const PositionExtension*>(find(ExtensionType::kPosition))) {
        facts.hasPosition = true;
        facts.foreground = position->GetSettings().foreground;
        facts.background = position->GetSettings().background;
    }
    if (const auto* walking = static_cast<const WalkingExtension*>(find(ExtensionType::kWalking))) {
        facts.walker = true;
        facts.surfaceOwner = walking->GetSurface() ? walking->GetSurface()->GetOwner() : nullptr;
        facts.standing = walking->GetState() == WalkingExtension::Standing;
    }
    if (const auto* attachable = static_cast<const CanBeAttachedExtension*>(find(ExtensionType::kCanBeAttached))) {
        facts.attached = attachable->IsAttached();
        facts.attachedTo = attachable->AttachedTo();
    }
    return facts;
}

}  // namespace zubo
