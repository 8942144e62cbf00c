/*
 * Builds and keeps the collision mask of a plank laid out as a row of tiles, and breaks the plank
 * into pieces when an explosion reaches it. BuildComposite repeats the current frame's mask
 * NumTiles times, with an edge frame's mask at both ends. Composite hands that mask out only while
 * the frame, its size and the tile count still match, so Update, IdleUpdate and Load rebuild it
 * after any change. BreakApart finds the tiles within the blast and has MakePiece copy the plank
 * into shorter pieces that take over the attachments in their reach. It then posts a BreakApart
 * surface message and kills the plank.
 */
#include "behaviours/StretchingExtension.h"

#include <cmath>
#include <vector>

#include "anim/AnimationLoader.h"
#include "anim/MotionModel.h"
#include "behaviours/Attachments.h"
#include "behaviours/CanBeAttachedExtension.h"
#include "behaviours/CanHaveThingsAttachedExtension.h"
#include "behaviours/LevelContext.h"
#include "behaviours/PhysicsExtension.h"
#include "data/LuaDataFile.h"
#include "diagnostics/Log.h"
#include "graphics/Sprite.h"
#include "objects/Message.h"
#include "objects/MessageRouter.h"
#include "objects/Object.h"
#include "objects/ObjectManager.h"

namespace zubo {

void StretchingExtension::ReadSettings(LuaDataFile& reader) {
    reader.GetNumber("max_tiles", settings_.maxTiles);
    reader.GetBoolean("explodable", settings_.explodable);
    reader.GetString("edge_anim", settings_.edgeAnim);
    // A limit below 1 is raised to 1 with a warning. A prototype with no owner builds nothing
    // until Instantiate gives a copy an owner.
    if (settings_.maxTiles < 1) {
        Log::Warning("Plank %s allows %d tiles; it allows 1",
                     GetOwner() ? GetOwner()->GetBlueprintName().c_str() : "prototype", settings_.maxTiles);
        settings_.maxTiles = 1;
    }
    if (GetOwner()) {
        LoadEdge();
        BuildComposite();
    }
}

std::unique_ptr<ObjectExtensionBase> StretchingExtension::Instantiate(Object* owner) const {
    auto copy = CopyExtension(*this, owner);
    // A copy of another object's plank keeps sharing its composite.
    if (!GetOwner() && owner) {
        copy->LoadEdge();
        copy->BuildComposite();
    }
    return copy;
}

void StretchingExtension::LoadEdge() {
    edge_.reset();
    // An empty name or "none" means no edge, and so does an animation without frames; only the
    // animation's first frame is used.
    if (settings_.edgeAnim.empty() || settings_.edgeAnim == "none") return;
    anim::LoadedAnimation loaded = anim::LoadAnimation(settings_.edgeAnim);
    if (!loaded.frames.empty()) edge_ = loaded.frames.front();
}

anim::FrameRef StretchingExtension::PlankFrame() const {
    const Object* owner = GetOwner();
    const anim::MotionModel* model = owner ? owner->GetMotionModel() : nullptr;
    return model ? model->CurrentSprite() : nullptr;
}

void StretchingExtension::BuildComposite() {
    Object* owner = GetOwner();
    if (!owner) return;
    if (owner->NumTiles() < 1) {
        Log::Warning("Plank %s has %d tiles; it is given 1", owner->GetBlueprintName().c_str(), owner->NumTiles());
        owner->SetNumTiles(1);
    }
    const anim::FrameRef frame = PlankFrame();
    // With no frame or mask the old composite stays in place, Composite keeps returning null, and
    // the next Update tries again.
    if (!frame) return;
    frame->BuildCollisionMask();
    const CollisionMask* m = frame->GetCollisionMask();
    if (!m) return;
    // Without an edge frame with a mask, the ends use the plank's own mask. edgeBit treats
    // anything outside the edge mask's size as clear.
    const CollisionMask* e = m;
    if (edge_) {
        edge_->BuildCollisionMask();
        if (edge_->GetCollisionMask()) e = edge_->GetCollisionMask();
    }
    const std::uint32_t w = m->Width(), h = m->Height();
    const std::uint32_t n = static_cast<std::uint32_t>(owner->NumTiles());
    // Never change a composite that copies share: each build makes its own.
    auto composite = std::make_shared<CollisionMask>(n * w, h);
    auto edgeBit = [e](std::uint32_t x, std::uint32_t y) { return x < e->Width() && y < e->Height() && e->Get(x, y); };
    // The first tile of a plank that hangs on a host stays clear: that end
    // rests in the host.
    const auto* attachable = owner->Get<CanBeAttachedExtension>();
    // A single-tile plank that is attached therefore gets a wholly clear composite.
    const std::uint32_t firstColumn = attachable && attachable->IsAttached() ? w : 0;
    for (std::uint32_t y = 0; y < h; ++y) {
        for (std::uint32_t x = firstColumn; x < n * w; ++x) {
            bool bit;
            // With w 32 and n 3, columns 0 to 31 copy the edge as it is and columns 32 to 64 copy
            // the plank mask. Columns 65 to 95 copy the edge mirrored, so x 65 reads edge column
            // 31 and x 95 reads column 1. A one-tile plank uses only the plank mask.
            if (n > 1 && x < w)
                bit = edgeBit(x, y);
            else if (n > 1 && x > w * (n - 1))
                bit = edgeBit(w - (x % w), y);
            else
                bit = m->Get(x % w, y);
            if (bit) composite->Set(x, y);
        }
    }
    composite_ = std::move(composite);
    compositeFrame_ = frame.get();
    if (auto* physics = owner->Get<PhysicsExtension>()) physics->RebuildMask();
}

const CollisionMask* StretchingExtension::Composite() const {
    const Object* owner = GetOwner();
    if (!composite_ || !owner) return nullptr;
    const anim::FrameRef frame = PlankFrame();
    if (!frame || frame.get() != compositeFrame_) return nullptr;
    const CollisionMask* m = frame->GetCollisionMask();
    // Example: three tiles of a 32 by 20 frame pass only with a 96 by 20 composite. Any other size
    // returns null, which forces a rebuild.
    if (!m || composite_->Height() != m->Height() ||
        composite_->Width() != m->Width() * static_cast<std::uint32_t>(owner->NumTiles()))
        return nullptr;
    return composite_.get();
}

void StretchingExtension::Update(float) {
    if (!Composite()) BuildComposite();
}

void StretchingExtension::IdleUpdate(float) {
    if (!Composite()) BuildComposite();
}

void StretchingExtension::Save(LuaDataFile&) {}

void StretchingExtension::Load(LuaDataFile&) { BuildComposite(); }

Object* StretchingExtension::MakePiece(int tiles, const Vector2& position, bool left) {
    Object* owner = GetOwner();
    ObjectManager* manager = GetObjectManager();
    if (!owner || !manager) return nullptr;
    // When there is no owner or manager, or the copy fails, this returns null, and BreakApart
    // passes that null on as a missing piece.
    Object* piece = manager->CopyObject(*owner);
    if (!piece) return nullptr;
    piece->SetNumTiles(tiles);
    piece->PlaceAtRest(position);
    piece->SetFacing(owner->StoredFacing());
    piece->SetUpdate(true);
    // The blueprint keeps a whole plank in place; a broken-off piece falls.
    piece->Script().Data().RunString("broken_off = true");

    // The copy took the plank's list of what hangs on it: the piece carries
    // only what hangs within its own tiles, measured along the plank from
    // half a tile before its first to half a tile past its last.
    if (auto* offers = piece->Get<CanHaveThingsAttachedExtension>()) {
        offers->AttachedIds().clear();
        const auto* plankOffers = owner->Get<CanHaveThingsAttachedExtension>();
        // The ids are copied first, so whatever Detach does to the plank's list cannot disturb the
        // loop.
        const std::vector<std::int32_t> hung = plankOffers ? plankOffers->AttachedIds() : std::vector<std::int32_t>();
        const Vector2 f = owner->StoredFacing();
        const float w = owner->Width();
        for (std::int32_t id : hung) {
            Object* thing = FindObjectById(id);
            if (!thing || thing == piece) continue;
            const float along = (thing->GetPosition() - position).Dot(f);
            // With tiles 2 and w 32, a thing between -16 and 80 along the facing from the piece's
            // position moves to the piece; the others are left as they were.
            if (along < -w / 2.0f || along > (static_cast<float>(tiles) + 0.5f) * w) continue;
            Detach(*thing, owner);
            Attach(*thing, *piece);
        }
    }
    // The copy also took the plank's place on its host: the left piece keeps
    // it, the plank coming off; the right one hangs on nothing and falls.
    if (auto* attachable = piece->Get<CanBeAttachedExtension>(); attachable && attachable->IsAttached()) {
        Object* host = FindObjectById(attachable->AttachedTo());
        if (left && host && !host->Killed()) {
            Detach(*owner, host);
            Attach(*piece, *host);
        } else {
            Detach(*piece, host);
        }
    }

    if (auto* stretching = piece->Get<StretchingExtension>()) stretching->BuildComposite();
    else if (auto* physics = piece->Get<PhysicsExtension>()) physics->RebuildMask();
    // the piece's walkable surface follows its tiles through the walkable's own upkeep
    if (LevelContext* level = CurrentLevel()) level->AddToPlay(piece);
    return piece;
}

void StretchingExtension::BreakApart(const Vector2& centre, float radius) {
    Object* owner = GetOwner();
    if (!owner || !settings_.explodable || owner->Killed()) return;
    const int n = owner->NumTiles();
    const float w = owner->Width();
    const Vector2 f = owner->StoredFacing();
    const Vector2 position = owner->GetPosition();
    int c = -1, d = -1;
    // Each tile is tested at its anchor, position plus i tile widths along the facing. c ends as
    // the first tile within the radius and d as the last, and every tile from c to d goes.
    for (int i = 0; i < n; ++i) {
        const Vector2 tile = position + f * (static_cast<float>(i) * w);
        const float dx = centre.x - tile.x, dy = centre.y - tile.y;
        if (std::sqrt(dx * dx + dy * dy) < radius) {
            if (c < 0) c = i;
            d = i;
        }
    }
    if (c < 0) return;
    // Example: with six tiles and tiles 2 and 3 hit, c is 2 and d is 3. The left piece keeps one
    // tile at the plank's position, since tile 1 is lost as well, and the right piece has two
    // tiles starting at tile 4. If c is 0 or 1 there is no left piece, and if d is n - 1 there is
    // no right piece.
    Object* left = c >= 2 ? MakePiece(c - 1, position, true) : nullptr;
    Object* right = d + 1 < n ? MakePiece(n - d - 1, position + f * (static_cast<float>(d + 1) * w), false) : nullptr;
    // The plank goes: it hangs on nothing any more.
    if (const auto* attachable = owner->Get<CanBeAttachedExtension>(); attachable && attachable->IsAttached())
        Detach(*owner);
    Vector2 start = position + f * (static_cast<float>(c) * w - w / 2.0f);
    Vector2 end = position + f * (static_cast<float>(d) * w + w / 2.0f);
    // A facing towards negative x runs the plank right to left, so the span and the pieces are
    // swapped to keep start and left on the smaller-x side.
    if (f.x < 0.0f) {
        std::swap(start, end);
        std::swap(left, right);
    }
    // Without a router no message is posted, but the plank is still killed; left and right may be
    // null in the message.
    if (MessageRouter* router = GetMessageRouter())
        router->Post(SurfaceChangedMessage::BreakApart(owner, start, end, left, right));
    owner->KillMe();
}

}  // namespace zubo
