/*
 * Moves objects from this teleporter to its partner in three stages on each Update. Nearby
 * eligible objects are swallowed into a queue of ids, where they are hidden and have no physics,
 * collisions or updates. Each queued id is released at the partner once it has waited longer than
 * the delay and a free spot is found above the partner. Released ids then stay in the partner's
 * arrived list until they move away, which keeps them from being swallowed straight back. Objects
 * are looked up by id each time, so an id that no longer resolves is dropped from the queue.
 */
#include "behaviours/TeleporterExtension.h"

#include <algorithm>

#include "anim/MotionModel.h"
#include "behaviours/Attachments.h"
#include "behaviours/LevelContext.h"
#include "behaviours/LevelEditorExtension.h"
#include "behaviours/ObjectCollisions.h"
#include "behaviours/PhysicsExtension.h"
#include "behaviours/WalkingExtension.h"
#include "data/LuaDataFile.h"
#include "diagnostics/Log.h"
#include "fx/Effects.h"
#include "objects/Object.h"
#include "physics/Body.h"
#include "physics/Collide.h"

namespace zubo {
namespace {

// Pruning the arrived list: an object has left once it is this much
// farther than the radius (on the squares).
constexpr float kLeaveMargin = 1.1f;
// How far apart the places above a pad are that a release tries.
constexpr float kSpotStep = 4.0f;

// Callers compare this against squared radii, so no square root is taken.
float DistanceSqr(const Object& a, const Object& b) { return (a.GetPosition() - b.GetPosition()).LengthSqr(); }

// The settings allow an empty effect name, and an empty name starts no effect.
void StartFx(const std::string& name, const Vector2& at) {
    if (!name.empty()) StartEffect(name, nullptr, at);
}

}  // namespace

void TeleporterExtension::ReadSettings(LuaDataFile& reader) {
    reader.GetBoolean("enabled", settings_.enabled);
    reader.GetNumber("radius", settings_.radius);
    reader.GetNumber("delay", settings_.delay);
    reader.GetNumber("queue_size", settings_.queueSize);
    reader.GetString("poofin_fx", settings_.poofinFx);
    reader.GetString("poofout_fx", settings_.poofoutFx);
}

// The arrived list and the warning flag are reset as well, so the copy warns once on its own
// account.
std::unique_ptr<ObjectExtensionBase> TeleporterExtension::Instantiate(Object* owner) const {
    auto copy = CopyExtension(*this, owner);
    copy->partner_ = 0;
    copy->queue_.clear();
    copy->arrived_.clear();
    copy->warnedNoPartner_ = false;
    return copy;
}

// The arrived check stops an object just released here from being swallowed back until Update
// prunes it. The queue-size test comes last, so a full queue makes every object ineligible.
bool TeleporterExtension::Eligible(const Object& object, float radius) const {
    const Object* owner = GetOwner();
    if (&object == owner || object.Killed()) return false;
    const auto* physics = object.Get<PhysicsExtension>();
    if (!physics || !physics->CollisionsEnabled()) return false;
    const auto* editor = object.Get<LevelEditorExtension>();
    if (!editor || !editor->GetSettings().teleportable) return false;
    if (std::find(arrived_.begin(), arrived_.end(), object.Id()) != arrived_.end()) return false;
    if (DistanceSqr(object, *owner) > radius * radius) return false;
    return static_cast<std::int32_t>(queue_.size()) < settings_.queueSize;
}

// Only the id is queued. The object stays in the level, hidden and frozen, until Release reverses
// each of these steps.
void TeleporterExtension::Swallow(Object& object) {
    StartFx(settings_.poofoutFx, object.GetPosition());
    queue_.push_back({object.Id(), 0.0f});
    if (auto* physics = object.Get<PhysicsExtension>()) physics->EnableCollisions(false);
    object.EnablePhysics(false);
    object.SetVisibility(false);
    object.SetUpdate(false);
}

// The cached id is checked on every call: it must still resolve, must not be the owner and must
// still carry a TeleporterExtension. Otherwise the cache is cleared and the first match in
// ObjectsInPlay order wins.
Object* TeleporterExtension::FindPartner() {
    const Object* owner = GetOwner();
    if (partner_ != 0) {
        Object* cached = FindObjectById(partner_);
        if (cached && cached != owner && cached->Get<TeleporterExtension>()) return cached;
        partner_ = 0;
    }
    LevelContext* level = CurrentLevel();
    if (!level) return nullptr;
    for (Object* object : level->ObjectsInPlay()) {
        if (!object || object == owner) continue;
        const auto* other = object->Get<TeleporterExtension>();
        if (other && other->colour_ == colour_) {
            partner_ = object->Id();
            return object;
        }
    }
    return nullptr;
}

// Moves the body to the point, tests it there and then moves it back by the opposite offset.
// Without a level nothing is tested and the place counts as free.
bool TeleporterExtension::PlaceFree(Object& object, const Vector2& at) {
    LevelContext* level = CurrentLevel();
    Body& body = object.GetBody();
    const Vector2 from = object.GetPosition();
    body.Translate(at - from);
    body.RefreshShape();
    // Tested as it will be once out: with its collisions on.
    auto* physics = object.Get<PhysicsExtension>();
    const bool wasOn = physics && physics->CollisionsEnabled();
    if (physics) physics->EnableCollisions(true);
    // The mask is rebuilt at the trial position with collisions on, so the test matches the
    // released state.
    BuildObjectMask(object);
    const PairFacts facts = PairFactsOf(object);
    bool free = true;
    if (level) {
        for (Object* other : level->ObjectsInPlay()) {
            if (!other || other == &object || other->Killed() || !other->GetVisibility()) continue;
            const PairFacts otherFacts = PairFactsOf(*other);
            // Pairs that the collision rules never let touch do not block the spot.
            if (!PairAllowed(facts, otherFacts)) continue;
            try {
                if (Collide(body, other->GetBody(), true).hit) {
                    free = false;
                    break;
                }
            } catch (const MissingMaskError&) {
                // A piece without a mask takes no room.
            }
        }
    }
    // The collision flag goes back to what it was, so a swallowed object stays out of collisions.
    if (physics) physics->EnableCollisions(wasOn);
    body.Translate(from - at);
    body.RefreshShape();
    return free;
}

// With radius 10 this tries up = 0, 4, 8, 12, 16 and 20, which is six places. With a radius below
// 2 only the middle is tried. On failure `spot` holds the last place tried.
bool TeleporterExtension::FreeSpotAt(Object& object, const Object& partner, Vector2& spot) {
    const Vector2 middle = partner.GetPosition();
    for (float up = 0.0f; up <= 2.0f * settings_.radius; up += kSpotStep) {
        spot = middle - Vector2(0.0f, up);
        if (PlaceFree(object, spot)) return true;
    }
    return false;
}

void TeleporterExtension::Release(Object& object, Object& at, const Vector2& spot) {
    StartFx(settings_.poofinFx, at.GetPosition());
    // Keeps the velocity it was swallowed with.
    object.GetBody().Translate(spot - object.GetPosition());
    object.GetBody().RefreshShape();
    if (auto* physics = object.Get<PhysicsExtension>()) physics->EnableCollisions(true);
    object.EnablePhysics(true);
    object.SetVisibility(true);
    object.SetUpdate(true);
    // The id goes on the arrival teleporter's list, not this one's, so that teleporter does not
    // swallow it at once.
    if (auto* end = at.Get<TeleporterExtension>()) end->arrived_.push_back(object.Id());
    if (auto* walking = object.Get<WalkingExtension>()) walking->Reset();
}

void TeleporterExtension::Update(float step) {
    Object* owner = GetOwner();
    LevelContext* level = CurrentLevel();
    if (!settings_.enabled || !owner || !level) return;

    // Capture.
    bool busy = false;
    for (Object* object : level->ObjectsInPlay()) {
        // The wider test only marks the teleporter busy so its start animation plays. With radius
        // 10, an object 15 away makes it busy, and one 8 away is swallowed.
        if (!object || !Eligible(*object, 2.0f * settings_.radius)) continue;
        busy = true;
        if (Eligible(*object, settings_.radius)) Swallow(*object);
    }

    // Release at the partner.
    for (std::size_t i = 0; i < queue_.size();) {
        Queued& queued = queue_[i];
        queued.waited += step;
        // The comparison is strict. With delay 0.5 and step 0.25, waited reaches 0.5 after two
        // updates and is not yet due; the third update (0.75) releases it. With delay 0 it comes
        // out in the same Update that swallowed it.
        if (!(queued.waited > settings_.delay)) {
            ++i;
            continue;
        }
        // The partner is only looked up once something is due.
        Object* partner = FindPartner();
        Object* object = FindObjectById(queued.id);
        if (!object) {
            queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // The warning is given once. The object stays queued and waited keeps growing, so it comes
        // out at the first Update after a partner appears.
        if (!partner) {
            if (!warnedNoPartner_)
                Log::Warning("Teleporter %d of colour %d has no partner; what it swallowed stays inside",
                             owner->Id(), colour_);
            warnedNoPartner_ = true;
            ++i;
            continue;
        }
        Vector2 spot;
        // When there is no room yet, the object keeps its place in the queue and is tried again
        // next Update.
        if (!FreeSpotAt(*object, *partner, spot)) {
            ++i;
            continue;
        }
        // `i` is not advanced because the next entry has moved into slot i.
        queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(i));
        Release(*object, *partner, spot);
    }

    // Those that came out here count as arrived until they have left.
    const float leave = kLeaveMargin * settings_.radius * settings_.radius;
    // With radius 10, leave is 110, so an object counts as gone once it is more than about 10.49
    // from this teleporter.
    arrived_.erase(std::remove_if(arrived_.begin(), arrived_.end(),
                                  [&](std::int32_t id) {
                                      const Object* object = FindObjectById(id);
                                      return object && DistanceSqr(*object, *owner) > leave;
                                  }),
                   arrived_.end());

    Animate(busy);
}

// Busy starts the start motion only from rest. A non-empty queue keeps the middle motion looping.
// Otherwise any motion other than rest or the end motion gives way to the end motion.
void TeleporterExtension::Animate(bool busy) {
    anim::MotionModel* motions = GetOwner()->GetMotionModel();
    if (!motions) return;
    const std::string current = motions->GetCurrentMotionName();
    const std::string& rest = motions->GetDefaultMotionName();
    if (busy) {
        if (current == rest) motions->PushMotion("teleport_start", false, true);
    } else if (!queue_.empty()) {
        if (current != "teleport_middle") {
            motions->PopMotion();
            motions->PushMotion("teleport_middle", true, false);
        }
    } else if (current != "teleport_end" && current != rest) {
        motions->PopMotion();
        motions->PushMotion("teleport_end", false, false);
    }
}

// Takes from the back, so the newest entry comes first, and ignores the delay. Entries that no
// longer resolve are discarded. When there is no room here it returns null and the object stays
// queued.
Object* TeleporterExtension::ReleaseObject() {
    Object* owner = GetOwner();
    while (owner && !queue_.empty()) {
        Object* object = FindObjectById(queue_.back().id);
        if (!object) {
            queue_.pop_back();
            continue;
        }
        Vector2 spot;
        if (!FreeSpotAt(*object, *owner, spot)) return nullptr;
        queue_.pop_back();
        Release(*object, *owner, spot);
        return object;
    }
    return nullptr;
}

void TeleporterExtension::Save(LuaDataFile& writer) {
    // The table is created before it is entered. If entering it fails, nothing is written.
    writer.NewTable("TeleporterExtension");
    if (!writer.PushTable("TeleporterExtension")) return;
    writer.SetNumber("colour", colour_);
    writer.SetBoolean("cloned", cloned_);
    writer.PopTable();
}

void TeleporterExtension::Load(LuaDataFile& reader) {
    // Without the table, colour and cloned keep their current values.
    if (!reader.PushTable("TeleporterExtension")) return;
    reader.GetNumber("colour", colour_);
    reader.GetBoolean("cloned", cloned_);
    reader.PopTable();
}

}  // namespace zubo
