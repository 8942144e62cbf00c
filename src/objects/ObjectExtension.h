#pragma once
// Extensions give objects their behaviour. Each kind is a class derived from
// ObjectExtension<N>, N being the kind's type number; the extension manager
// keeps one prototype of every kind and copies it onto objects.

#include <memory>

#include "core/Vector2.h"

namespace zubo {
class LuaDataFile;
class Object;

// The type numbers of the 26 kinds (12 is not used).
namespace ExtensionType {
constexpr int kPhysics = 0;
constexpr int kLevelEditor = 1;
constexpr int kLighting = 2;
constexpr int kEater = 3;
constexpr int kEdible = 4;
constexpr int kEmotion = 5;
constexpr int kWall = 6;
constexpr int kStretching = 7;
constexpr int kWalkable = 8;
constexpr int kWalking = 9;
constexpr int kFlippable = 10;
constexpr int kClickable = 11;
constexpr int kCanBeAttached = 13;
constexpr int kCanHaveThingsAttached = 14;
constexpr int kInternalForce = 15;
constexpr int kAltCollision = 16;
constexpr int kRolling = 17;
constexpr int kHolding = 18;
constexpr int kThwackable = 19;
constexpr int kThwacker = 20;
constexpr int kFlying = 21;
constexpr int kPosition = 22;
constexpr int kSuckable = 23;
constexpr int kAlertable = 24;
constexpr int kTeleporter = 25;
constexpr int kPlatform = 26;
}  // namespace ExtensionType

class ObjectExtensionBase {
public:
    virtual ~ObjectExtensionBase();

    virtual int GetType() const = 0;
    // Reads the kind's settings from the reader's current table; absent keys
    // leave the current values.
    virtual void ReadSettings(LuaDataFile& reader) = 0;
    // A copy of this instance (settings included) owned by the object.
    virtual std::unique_ptr<ObjectExtensionBase> Instantiate(Object* owner) const = 0;
    // Every simulation step while the owner is updating.
    virtual void Update(float step) = 0;
    // Every step while the owner is not updating (building mode, editor).
    virtual void IdleUpdate(float step);
    // Per-object state in the owner's "Extensions" table of a level file.
    virtual void Save(LuaDataFile& writer) = 0;
    virtual void Load(LuaDataFile& reader) = 0;

    // What the object lists and picking ask of an object's first extension
    // of a kind, so that they need not know the kinds. Only the kind named
    // answers; the others keep these defaults.
    // Level editor: the piece is locked in place / selected in the editor.
    virtual bool Locked() const { return false; }
    virtual bool Selected() const { return false; }
    // Position: whether the object is drawn in the foreground pass.
    virtual bool InForeground() const { return true; }
    // Physics: whether the point lies on what the owner shows.
    virtual bool ContainsPoint(const Vector2& point);
    // Physics: the owner's facing, tiles or mirroring were set from outside
    // (a copy taking its source's); refit what is built from them.
    virtual void OwnerReshaped() {}

    Object* GetOwner() const { return owner_; }
    void SetOwner(Object* owner) { owner_ = owner; }

protected:
    // Scripts may keep references to extensions: the live ones are known.
    ObjectExtensionBase();
    ObjectExtensionBase(const ObjectExtensionBase& other);
    ObjectExtensionBase& operator=(const ObjectExtensionBase&) = default;

private:
    Object* owner_ = nullptr;  // none for the manager's prototypes
};

template <int N>
class ObjectExtension : public ObjectExtensionBase {
public:
    static constexpr int kType = N;
    int GetType() const override { return N; }
};

// Copies an extension onto an owner: the copy keeps every field of the
// source. Kinds whose copies start some state afresh reset it afterwards.
template <class Kind>
std::unique_ptr<Kind> CopyExtension(const Kind& source, Object* owner) {
    auto copy = std::make_unique<Kind>(source);
    copy->SetOwner(owner);
    return copy;
}

}  // namespace zubo
