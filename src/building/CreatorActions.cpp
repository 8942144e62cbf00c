/*
 * The building modes' actions, each made from the Creator, its cursor and the objects it works on,
 * and kept for undo and redo: moving pieces (carrying whatever rides on them and snapping hanging
 * pieces onto a host), placing a piece taken from the toolbar, sending pieces back to the toolbar,
 * deleting, rotating, flipping, stretching and changing the main character's mood. Most actions
 * apply themselves in the constructor; MoveAction and StretchAction also follow the cursor through
 * Update until Finish says whether the result may stay. Undo and Redo replay the stored before and
 * after states. Overlap and hanging tests go through FirstBlocking, AnyBlocked and HostFor, and
 * teleporter ends find each other by colour through TeleporterPartner.
 */
#include "building/CreatorActions.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "behaviours/Attachments.h"
#include "behaviours/CanBeAttachedExtension.h"
#include "behaviours/CanHaveThingsAttachedExtension.h"
#include "behaviours/EmotionExtension.h"
#include "behaviours/EmotionManager.h"
#include "behaviours/FlippableExtension.h"
#include "behaviours/LevelEditorExtension.h"
#include "behaviours/ObjectCollisions.h"
#include "behaviours/StretchingExtension.h"
#include "behaviours/TeleporterExtension.h"
#include "building/Creator.h"
#include "building/Toolbar.h"
#include "objects/Object.h"
#include "objects/ObjectManager.h"

namespace zubo {

namespace {
// The angle unit for NextFacing's steps and StretchAction's 15-degree turns (kPi / 12).
constexpr float kPi = 3.14159265358979f;

// Rounds to the nearest whole number, a fraction of exactly one half down.
int RoundHalfDown(float value) { return static_cast<int>(std::ceil(value - 0.5f)); }

// Moves through ForcePosition, so every piece of an action shifts by exactly the same step.
void MoveBy(Object& object, const Vector2& step) { object.ForcePosition(object.GetPosition() + step); }
}  // namespace

// start_ is where the cursor stood when the action began; a drag is measured from it.
CreatorAction::CreatorAction(Creator& creator, const std::vector<Object*>& objects)
    : creator_(creator), objects_(objects), start_(creator.Cursor()) {}

// Each object is tested against the whole list in play, so one blocked object is enough for true.
bool CreatorAction::AnyBlocked() const {
    const std::vector<Object*>& inPlay = creator_.Objects().GetObjects();
    for (Object* object : objects_)
        if (ObjectBlocked(*object, inPlay)) return true;
    return false;
}

namespace {

// What the player calls a piece: its tooltip header, else its blueprint name.
std::string PieceName(const std::string& header, const std::string& blueprint) {
    // With an empty header, a blueprint "small_ramp" becomes "small ramp".
    std::string name = header.empty() ? blueprint : header;
    std::replace(name.begin(), name.end(), '_', ' ');
    return name;
}

// The refusal message for a drop onto `other`: a header "Big ramp" gives "Overlaps the big ramp",
// since only the first letter is lowered.
std::string Overlaps(const Object& other) {
    const std::string name = PieceName(other.GetBlueprint().helpTextHeader, other.GetBlueprintName());
    // Zubo has a name of his own; anything else is "the ramp".
    if (name.find("Zubo") != std::string::npos) return "Overlaps Zubo";
    std::string lower = name;
    if (!lower.empty()) lower[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(lower[0])));
    return "Overlaps the " + lower;
}

}  // namespace

// The first reason found wins: a piece that must hang but hangs from nothing comes before any
// overlap. For example, an attacheableType "eye_bolt" gives "Must hang from an eye bolt". The
// result is empty when neither reason applies.
std::string CreatorAction::WhyRefused() const {
    for (Object* object : objects_) {
        const auto* attachable = object->Get<CanBeAttachedExtension>();
        if (attachable && attachable->GetSettings().mustBeAttached && !attachable->IsAttached()) {
            const std::string host = PieceName("", attachable->GetSettings().attacheableType);
            const bool vowel = !host.empty() && std::string("aeiou").find(host[0]) != std::string::npos;
            return std::string("Must hang from ") + (vowel ? "an " : "a ") + host;
        }
    }
    for (Object* object : objects_)
        if (const Object* other = FirstBlocking(*object, creator_.Objects().GetObjects())) return Overlaps(*other);
    return "";
}

// The piece is tested against one other object at a time through a two-element list, so
// ObjectBlocked sees only the pair. The first blocker in `inPlay` order is returned, and nullptr
// when nothing blocks.
Object* FirstBlocking(Object& piece, const std::vector<Object*>& inPlay) {
    std::vector<Object*> pair = {&piece, nullptr};
    for (Object* other : inPlay) {
        if (other == &piece) continue;
        pair[1] = other;
        if (ObjectBlocked(piece, pair)) return other;
    }
    return nullptr;
}

// The two ends of a teleporter pair share a colour; the first other end with that colour is the
// partner. Returns nullptr when `end` is no teleporter or has no partner.
Object* TeleporterPartner(const std::vector<Object*>& inPlay, const Object& end) {
    const auto* teleporter = end.Get<TeleporterExtension>();
    if (!teleporter) return nullptr;
    for (Object* other : inPlay) {
        if (other == &end) continue;
        const auto* otherEnd = other->Get<TeleporterExtension>();
        if (otherEnd && otherEnd->Colour() == teleporter->Colour()) return other;
    }
    return nullptr;
}

// MoveAction -------------------------------------------------------------------

namespace {

// The building modes' piece-on-host match: the host's blueprint is the
// piece's "attacheable_type".
bool HostFor(const Object& host, const Object& piece) {
    // A matching blueprint is not enough: HasRoomFor must also accept the piece on the host.
    const auto* attachable = piece.Get<CanBeAttachedExtension>();
    return attachable && host.Get<CanHaveThingsAttachedExtension>() &&
           host.GetBlueprintName() == attachable->GetSettings().attacheableType && HasRoomFor(host, piece);
}

}  // namespace

// The facing and the start host are remembered only for a single piece, because Undo restores them
// only in that case.
MoveAction::MoveAction(Creator& creator, const std::vector<Object*>& objects) : CreatorAction(creator, objects) {
    single_ = objects_.size() == 1;
    if (!single_) return;
    Object* piece = objects_.front();
    startFacing_ = piece->StoredFacing();
    const auto* attachable = piece->Get<CanBeAttachedExtension>();
    if (!attachable) return;
    if (attachable->IsAttached()) {
        Object* parent = HostById(attachable->AttachedTo());
        // A hidden host is not remembered, so Undo will not hang the piece back onto it.
        if (parent && parent->GetVisibility()) startParent_ = parent;
    }
    // Show where it could go.
    for (Object* host : creator_.Objects().GetObjects()) {
        // Pieces that can themselves hang are never highlighted as hosts; Finish clears every
        // highlight again.
        if (!host->GetVisibility() || host->Get<CanBeAttachedExtension>() || !HostFor(*host, *piece)) continue;
        host->Get<CanHaveThingsAttachedExtension>()->SetHighlighted(true);
    }
}

Object* MoveAction::HostById(std::int32_t id) const { return creator_.Objects().GetObjectByID(id); }

// offset_ sums everything moved so far, which Undo subtracts and Redo adds back.
void MoveAction::MoveAll(const Vector2& step) {
    for (Object* object : objects_) MoveBy(*object, step);
    offset_ = offset_ + step;
}

void MoveAction::Update() {
    // The step is the part of the cursor's travel not yet applied: start (10,10), cursor (15,12)
    // and offset (3,0) give a step of (2,2).
    const Vector2 step = (creator_.Cursor() - start_) - offset_;
    if (step.x == 0.0f && step.y == 0.0f) return;
    // Whatever rides on a moved piece goes with it.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        const auto* host = objects_[i]->Get<CanHaveThingsAttachedExtension>();
        if (!host) continue;
        for (std::int32_t id : host->AttachedIds()) {
            Object* rider = creator_.Objects().GetObjectByID(id);
            if (!rider || std::find(objects_.begin(), objects_.end(), rider) != objects_.end()) continue;
            if (auto* editor = rider->Get<LevelEditorExtension>()) editor->GetSettings().selected = false;
            objects_.push_back(rider);
        }
    }
    // Snapping runs after the move and may add its own jump; the warnings then cover every object,
    // riders included.
    MoveAll(step);
    Snap();
    const bool blocked = AnyBlocked();
    for (Object* object : objects_) object->SetPlacementWarning(blocked);
}

// Only the first object decides the snap, and the rest follow its jump. The builder snaps only
// pieces that must hang, while the editor snaps any attachable piece. The first visible host
// outside the moved set that AttachmentTest accepts is taken. When no host accepts, the piece is
// taken off the host it hung from.
void MoveAction::Snap() {
    if (objects_.empty()) return;
    Object* first = objects_.front();
    const auto* attachable = first->Get<CanBeAttachedExtension>();
    if (!attachable) return;
    if (dynamic_cast<Builder*>(&creator_) && !attachable->GetSettings().mustBeAttached) return;
    for (Object* host : creator_.Objects().GetObjects()) {
        if (!host->GetVisibility() || !HostFor(*host, *first)) continue;
        if (std::find(objects_.begin(), objects_.end(), host) != objects_.end()) continue;
        Vector2 point, facing;
        if (!AttachmentTest(*host, first->GetPosition(), point, facing)) continue;
        const Vector2 before = first->GetPosition();
        if (attachable->IsAttached() && attachable->AttachedTo() != host->Id())
            Detach(*first, HostById(attachable->AttachedTo()));
        Attach(*first, *host);
        snappedTo_ = host;
        const Vector2 moved = first->GetPosition() - before;
        for (std::size_t i = 1; i < objects_.size(); ++i) MoveBy(*objects_[i], moved);
        // The snap's jump joins offset_, so that Undo's subtraction brings every piece back to its
        // exact start.
        offset_ = offset_ + moved;
        return;
    }
    if (attachable->IsAttached()) Detach(*first, HostById(attachable->AttachedTo()));
    snappedTo_ = nullptr;
}

// With an unmoved cursor and a step of (0,-1), offset_ becomes (0,1). Update then sees exactly
// (0,-1) outstanding and leaves offset_ at zero, which the last line turns back into (0,-1).
void MoveAction::Nudge(const Vector2& step) {
    // The same update as a drag by the step (riders, snapping, warnings);
    // the offset then holds the step, so that Undo moves back.
    offset_ = (creator_.Cursor() - start_) - step;
    Update();
    offset_ = offset_ + step;
}

// A drop at or below the drop line counts as valid here, because the mode's AcceptAction decides
// what a panel drop does. Otherwise a loose piece that must hang, or any overlap, makes the move
// invalid.
bool MoveAction::Finish() {
    for (Object* object : creator_.Objects().GetObjects())
        if (auto* host = object->Get<CanHaveThingsAttachedExtension>()) host->SetHighlighted(false);
    for (Object* object : objects_) object->SetPlacementWarning(false);
    if (creator_.BelowDropLine(creator_.Cursor())) return true;
    for (Object* object : objects_) {
        const auto* attachable = object->Get<CanBeAttachedExtension>();
        if (attachable && attachable->GetSettings().mustBeAttached && !attachable->IsAttached()) return false;
    }
    return !AnyBlocked();
}

// After moving back, the first piece is taken off a host it snapped to, or off any host other than
// its start host. It then hangs from its start host again when it had one.
bool MoveAction::Undo() {
    for (Object* object : objects_) MoveBy(*object, Vector2(-offset_.x, -offset_.y));
    if (single_ && !objects_.empty()) objects_.front()->SetFacing(startFacing_);
    if (!objects_.empty()) {
        Object* first = objects_.front();
        if (const auto* attachable = first->Get<CanBeAttachedExtension>()) {
            if (snappedTo_ || (attachable->IsAttached() && startParent_ != HostById(attachable->AttachedTo())))
                Detach(*first, HostById(attachable->AttachedTo()));
            if (startParent_) Attach(*first, *startParent_);
        }
    }
    return true;
}

// Redo replays the end state: the whole offset again, then either the host it snapped to or, when
// it started on a host, no host at all.
void MoveAction::Redo() {
    for (Object* object : objects_) MoveBy(*object, offset_);
    if (!objects_.empty() && snappedTo_) {
        Object* first = objects_.front();
        const auto* attachable = first->Get<CanBeAttachedExtension>();
        if (attachable && attachable->IsAttached()) Detach(*first, HostById(attachable->AttachedTo()));
        Attach(*first, *snappedTo_);
    } else if (!objects_.empty() && startParent_) {
        // It had been taken off its host by the move.
        Detach(*objects_.front(), startParent_);
    }
}

// AddObjectAction ----------------------------------------------------------------

AddObjectAction::AddObjectAction(Creator& creator, Object* object, Toolbar& toolbar)
    : MoveAction(creator, {object}), toolbar_(toolbar) {
    // MoveAction's constructor ran before this object was in play. Prepare now adds it frozen, a
    // stretching piece starts at two tiles or more, and a mood piece becomes the main character's
    // current mood. placed_ keeps every object, the partner included, because Undo empties
    // objects_.
    Prepare(*object);
    if (auto* stretching = object->Get<StretchingExtension>()) {
        (void)stretching;
        if (object->NumTiles() < 2) object->SetNumTiles(2);
    }
    TakeIntoMood(*object);
    if (object->Get<TeleporterExtension>()) AddPartner(*object);
    placed_ = objects_;
}

AddObjectAction::~AddObjectAction() {
    // Objects are deleted only while undone, when none of them is in play; a redo that comes later
    // clears undone_ again.
    if (!undone_) return;
    EmotionManager* emotions = creator_.Emotions();
    for (Object* object : placed_) {
        // A mood the main character still wears is the emotion manager's.
        bool worn = false;
        // Checks mood kinds 0 to 2 for this object.
        for (int kind = 0; emotions && kind < 3; ++kind) worn = worn || emotions->GetEmotionObject(kind) == object;
        if (!worn) creator_.Manager().DeleteObject(object);
    }
}

void AddObjectAction::AddPartner(Object& object) {
    // When the copy fails, the end stays without a partner.
    Object* partner = creator_.Manager().CopyObject(object);
    if (!partner) return;
    Prepare(*partner);
    // The partner starts 1.1 widths to the right of the first end.
    partner->ForcePosition(object.GetPosition() + Vector2(1.1f * object.Width(), 0.0f));
    // A colour no pair in play has yet.
    std::int32_t colour = 0;
    for (Object* other : creator_.Objects().GetObjects())
        if (const auto* end = other->Get<TeleporterExtension>()) colour = std::max(colour, end->Colour());
    // One above the highest colour in play: with pairs 1 and 2 placed, the new pair gets 3.
    ++colour;
    object.Get<TeleporterExtension>()->SetPair(colour, false);
    partner->Get<TeleporterExtension>()->SetPair(colour, true);
    partner_ = partner;
    objects_.push_back(partner);
}

// Both the placed piece and its partner go in without updates or physics, with their masks built,
// and the manager is flushed after the add.
void AddObjectAction::Prepare(Object& object) {
    object.SetUpdate(false);
    object.EnablePhysics(false);
    BuildObjectMask(object);
    creator_.Objects().AddObject(&object);
    creator_.Objects().Flush();
}

void AddObjectAction::TakeIntoMood(Object& object) {
    EmotionManager* emotions = creator_.Emotions();
    if (!emotions || !object.Get<EmotionExtension>()) return;
    // The replaced mood is kept so Undo can make it current again.
    replacedMood_ = emotions->GetCurrentObject();
    tookMood_ = true;
    emotions->RegisterEmotionObject(&object);
}

bool AddObjectAction::Finish() {
    const bool valid = MoveAction::Finish();
    // Deselecting the partner leaves only the first end selected after a valid drop.
    if (valid && partner_) creator_.DeselectObject(partner_);
    return valid;
}

// A teleporter pair gives back one toolbar piece, since the partner was never taken from it. A
// mood piece hands the mood back to the one it replaced and is hidden if it still is current.
// Emptying objects_ leaves later moves nothing to touch, and undone_ lets the destructor delete
// the objects.
bool AddObjectAction::Undo() {
    MoveAction::Undo();
    for (Object* object : placed_) {
        if (object != partner_) toolbar_.Add(object->GetBlueprintName(), 1);
        if (object->Get<EmotionExtension>() && tookMood_) {
            EmotionManager* emotions = creator_.Emotions();
            if (emotions && replacedMood_) emotions->RegisterEmotionObject(replacedMood_);
            if (emotions && emotions->GetCurrentObject() == object) object->SetVisibility(false);
        }
        if (auto* editor = object->Get<LevelEditorExtension>()) editor->GetSettings().selected = false;
        creator_.Objects().RemoveObject(object);
    }
    creator_.Objects().Flush();
    objects_.clear();
    creator_.ClearSelection();
    undone_ = true;
    return true;
}

void AddObjectAction::Redo() {
    undone_ = false;
    // objects_ is filled again first so that MoveAction::Redo moves these objects by the stored
    // offset.
    objects_ = placed_;
    for (Object* object : placed_) {
        object->SetVisibility(true);
        creator_.Objects().AddObject(object);
        // Mirrors Undo: one toolbar piece is taken for the pair.
        if (object != partner_) toolbar_.Take(object->GetBlueprintName());
        if (object->Get<EmotionExtension>() && tookMood_)
            if (EmotionManager* emotions = creator_.Emotions()) emotions->RegisterEmotionObject(object);
    }
    creator_.Objects().Flush();
    MoveAction::Redo();
}

// ReturnAction -------------------------------------------------------------------

ReturnAction::ReturnAction(Creator& creator, const std::vector<Object*>& objects, Toolbar& toolbar)
    : CreatorAction(creator, objects), toolbar_(toolbar) {
    // A teleporter pair goes back as one piece: of two ends dropped
    // together one is only hidden; an end dropped alone takes the other
    // end with it.
    const std::vector<Object*>& inPlay = creator.Objects().GetObjects();
    // For ends A and B dropped together, A is hidden and dropped from `main` while B stays and is
    // returned once. For A dropped alone, B is only hidden and A is returned. In both cases one
    // toolbar piece comes back per pair.
    std::vector<Object*> main = objects;
    const auto listed = [](const std::vector<Object*>& list, const Object* object) {
        return std::find(list.begin(), list.end(), object) != list.end();
    };
    for (Object* object : objects) {
        Object* other = TeleporterPartner(inPlay, *object);
        if (!other) continue;
        if (listed(main, other) && listed(main, object)) {
            hidden_.push_back(object);
            main.erase(std::find(main.begin(), main.end(), object));
        } else if (!listed(objects, other) && !listed(hidden_, other)) {
            hidden_.push_back(other);
        }
    }
    for (Object* object : main) {
        if (!listed(hidden_, object)) hidden_.push_back(object);
        returned_.push_back(object->GetBlueprintName());
    }
    Apply();
}

// Returned pieces are only hidden and stay with the object manager, so Undo can show them again;
// each blueprint adds one to the toolbar.
void ReturnAction::Apply() {
    for (Object* object : hidden_) object->SetVisibility(false);
    for (const std::string& blueprint : returned_) toolbar_.Add(blueprint, 1);
    creator_.ClearSelection();
}

// Mirrors Apply: each hidden object is shown again and each returned blueprint is taken from the
// toolbar once more.
bool ReturnAction::Undo() {
    for (Object* object : hidden_) object->SetVisibility(true);
    for (const std::string& blueprint : returned_) toolbar_.Take(blueprint);
    return false;
}

void ReturnAction::Redo() { Apply(); }

// DeleteAction -------------------------------------------------------------------

DeleteAction::DeleteAction(Creator& creator, const std::vector<Object*>& objects) : CreatorAction(creator, objects) {
    // Only the originally listed objects are scanned, up to `n`, so appended partners add nothing.
    // Each listed end brings its partner along, and deleted objects are only hidden.
    const std::vector<Object*>& inPlay = creator.Objects().GetObjects();
    for (std::size_t i = 0, n = objects_.size(); i < n; ++i) {
        Object* other = TeleporterPartner(inPlay, *objects_[i]);
        if (other && std::find(objects_.begin(), objects_.end(), other) == objects_.end()) objects_.push_back(other);
    }
    Redo();
}

bool DeleteAction::Undo() {
    for (Object* object : objects_) object->SetVisibility(true);
    return false;
}

void DeleteAction::Redo() {
    for (Object* object : objects_) object->SetVisibility(false);
    creator_.ClearSelection();
}

// RotateAction -------------------------------------------------------------------

Vector2 RotateAction::NextFacing(const Vector2& facing, int divisions) {
    // The facing is taken as a unit vector, its angle read from x (clamped) and mirrored below the
    // x axis. With 4 divisions the step is 90 degrees: facing (0,1) is angle 90, d = 1, so the
    // result is 180 degrees, (-1,0). An angle halfway between two steps rounds down, so 45 degrees
    // goes to 90. A division count of zero or less keeps the facing.
    if (divisions <= 0) return facing;
    const float step = 2.0f * kPi / static_cast<float>(divisions);
    float angle = std::acos(std::clamp(facing.x, -1.0f, 1.0f));
    if (facing.y < 0.0f) angle = 2.0f * kPi - angle;
    const int d = RoundHalfDown(angle / step);
    const float next = step * static_cast<float>(d + 1);
    return Vector2(std::cos(next), std::sin(next));
}

RotateAction::RotateAction(Creator& creator, Object* object)
    : CreatorAction(creator, {object}), object_(object), before_(object->StoredFacing()) {
    const auto* editor = object->Get<LevelEditorExtension>();
    // Without a LevelEditorExtension the division count is 0, so the facing stays as it was.
    after_ = NextFacing(before_, editor ? editor->GetSettings().rotateDivisions : 0);
    object_->SetFacing(after_);
}

bool RotateAction::Undo() {
    object_->SetFacing(before_);
    return true;
}

void RotateAction::Redo() { object_->SetFacing(after_); }

// FlipAction ---------------------------------------------------------------------

FlipAction::FlipAction(Creator& creator, Object* object)
    : CreatorAction(creator, {object}), object_(object), before_(object->GetFlipped()) {
    Toggle();
}

// The main character's three moods flip together, so a mood change keeps the direction; another
// piece flips only when it is flippable. Undo simply toggles again.
void FlipAction::Toggle() {
    EmotionManager* emotions = creator_.Emotions();
    if (object_->Get<EmotionExtension>() && emotions) {
        for (int kind : {2, 0, 1})
            if (Object* mood = emotions->GetEmotionObject(kind)) mood->SetFlipped(!mood->GetFlipped());
        return;
    }
    if (object_->Get<FlippableExtension>()) object_->SetFlipped(!object_->GetFlipped());
}

bool FlipAction::Undo() {
    Toggle();
    return true;
}

// StretchAction ------------------------------------------------------------------

StretchAction::StretchAction(Creator& creator, Object* object) : CreatorAction(creator, {object}), object_(object) {
    // The cursor jumps to the middle of the last tile, position + facing * width * (tiles - 0.5):
    // width 2 and 3 tiles give 5 units along the facing. Update then starts from the same count,
    // ceil(5 / 2) = 3.
    const float length = object->Width();
    const Vector2 facing = object->StoredFacing();
    const int tiles = object->NumTiles();
    const Vector2 grip = object->GetPosition() + facing * (length * (static_cast<float>(tiles) - 0.5f));
    creator.MoveCursorTo(grip);
    reference_ = facingBefore_ = facingAfter_ = facing;
    tilesBefore_ = tilesAfter_ = tiles;
    if (const auto* host = object->Get<CanHaveThingsAttachedExtension>()) {
        for (std::int32_t id : host->AttachedIds()) {
            Object* rider = creator.Objects().GetObjectByID(id);
            if (!rider) continue;
            // The after values start equal to the before values, and Finish overwrites them.
            attached_.push_back({rider, rider->GetPosition(), rider->StoredFacing(), rider->GetPosition(),
                                 rider->StoredFacing()});
            if (tiles > 1 && length > 0.0f) {
                const Vector2 along = rider->GetPosition() - object->GetPosition();
                const float t = along.x * facing.x + along.y * facing.y;
                // A rider 4.5 units along a piece of width 2 needs floor(4.5 / 2) + 1 = 3 tiles,
                // so the stretch can never shrink below it.
                minTiles_ = std::max(minTiles_, static_cast<int>(t / length) + 1);
            }
        }
    }
}

// The piece turns only when nothing rides on it, in 15-degree steps from the facing it had at the
// start. The sign of the cross product picks the direction, so a cursor 0.3 radians off gives 1
// unit and a 15-degree turn. The tile count is ceil(distance / width), kept at or above minTiles_
// and 1, and in the builder at or below the piece's maxTiles: width 2 and distance 5.1 give 3.
void StretchAction::Update() {
    const Vector2 position = object_->GetPosition();
    const Vector2 toCursor = creator_.Cursor() - position;
    const float distance = std::sqrt(toCursor.x * toCursor.x + toCursor.y * toCursor.y);
    // A cursor straight along the piece turns nothing but still stretches.
    const float angle = distance > 0.0f ? std::acos(std::clamp((toCursor.x * reference_.x + toCursor.y * reference_.y) /
                                                                   distance, -1.0f, 1.0f))
                                        : 0.0f;
    if (attached_.empty() && angle != 0.0f) {
        const Vector2 u(toCursor.x / distance, toCursor.y / distance);
        const float sign = (u.y * reference_.x - u.x * reference_.y) > 0.0f ? -1.0f : 1.0f;
        const int units = RoundHalfDown(sign * angle / (kPi / 12.0f));
        const float turn = static_cast<float>(units) * kPi / 12.0f;
        // Turning the reference by `turn` the same way the sign measures.
        const float c = std::cos(turn), s = std::sin(turn);
        Vector2 facing(reference_.x * c + reference_.y * s, -reference_.x * s + reference_.y * c);
        const float norm = std::sqrt(facing.x * facing.x + facing.y * facing.y);
        if (norm > 0.0f) facing = Vector2(facing.x / norm, facing.y / norm);
        object_->SetFacing(facing);
    }
    const float length = object_->Width();
    // A zero width cannot be divided by, so the count from the start is kept.
    int tiles = length > 0.0f ? static_cast<int>(std::ceil(distance / length)) : tilesBefore_;
    tiles = std::max(tiles, minTiles_);
    if (creator_.Kind() == PartKind::Builder)
        if (const auto* stretching = object_->Get<StretchingExtension>())
            tiles = std::min(tiles, stretching->GetSettings().maxTiles);
    object_->SetNumTiles(std::max(tiles, 1));
}

bool StretchAction::Finish() {
    // The end state is recorded now, riders included, so Redo can restore it exactly; any overlap
    // refuses the stretch.
    facingAfter_ = object_->StoredFacing();
    tilesAfter_ = object_->NumTiles();
    for (Attached& rider : attached_) {
        rider.positionAfter = rider.object->GetPosition();
        rider.facingAfter = rider.object->StoredFacing();
    }
    return !AnyBlocked();
}

// Riders are put back at their stored positions and facings, besides the piece's own facing and
// tiles.
bool StretchAction::Undo() {
    object_->SetFacing(facingBefore_);
    object_->SetNumTiles(tilesBefore_);
    for (const Attached& rider : attached_) {
        rider.object->ForcePosition(rider.position);
        rider.object->SetFacing(rider.facing);
    }
    return true;
}

void StretchAction::Redo() {
    object_->SetFacing(facingAfter_);
    object_->SetNumTiles(tilesAfter_);
    for (const Attached& rider : attached_) {
        rider.object->ForcePosition(rider.positionAfter);
        rider.object->SetFacing(rider.facingAfter);
    }
}

// ChangeEmotionAction ------------------------------------------------------------

ChangeEmotionAction::ChangeEmotionAction(Creator& creator, int emotion) : CreatorAction(creator, {}) {
    EmotionManager* emotions = creator.Emotions();
    before_ = emotions ? emotions->GetCurrentKind() : 0;
    // after_ records only 0 to 2; any other value is recorded as 0.
    after_ = emotion >= 0 && emotion <= 2 ? emotion : 0;
    Set(emotion);
}

// The mood object in play is swapped only when both the old and the new one exist, differ, and the
// old one was in play; the new object takes the old one's place in the manager.
void ChangeEmotionAction::Set(int emotion) {
    EmotionManager* emotions = creator_.Emotions();
    if (!emotions) return;
    Object* old = emotions->GetCurrentObject();
    emotions->SetEmotion(emotion);
    Object* next = emotions->GetCurrentObject();
    if (!old || !next || old == next) return;
    const std::vector<Object*>& inPlay = creator_.Objects().GetObjects();
    if (std::find(inPlay.begin(), inPlay.end(), old) == inPlay.end()) return;
    creator_.Objects().RemoveObject(old);
    creator_.Objects().AddObject(next);
    creator_.Objects().Flush();
}

bool ChangeEmotionAction::Undo() {
    // Undo sets the kind read when the action was made.
    Set(before_);
    return true;
}

}  // namespace zubo
