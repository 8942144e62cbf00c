#pragma once
// What the user does in a building mode, one change at a time: placing a
// piece from the toolbar, moving, returning, deleting, rotating,
// stretching, flipping and changing the main character's mood. An action
// follows the cursor while the button is held (Update), is checked when it
// is released (Finish) and is then kept for undo or reverted at once.
// Redo puts an undone action back exactly as it was left.

#include <string>
#include <vector>

#include "core/Vector2.h"

namespace zubo {

class Creator;
class Object;
class Toolbar;

class CreatorAction {
public:
    CreatorAction(Creator& creator, const std::vector<Object*>& objects);
    virtual ~CreatorAction() = default;
    CreatorAction(const CreatorAction&) = delete;
    CreatorAction& operator=(const CreatorAction&) = delete;

    // Follows the cursor.
    virtual void Update() {}
    // Reverts; false lets the undo go on with the next older action.
    virtual bool Undo() = 0;
    // True when the result is a valid placement.
    virtual bool Finish() = 0;
    virtual const char* GetName() const = 0;
    // Does an undone action again, leaving the state it had when finished.
    virtual void Redo() = 0;

    const std::vector<Object*>& Objects() const { return objects_; }
    const Vector2& StartPoint() const { return start_; }
    // Why the placement check refuses the pieces where they are, as a short
    // sentence for the player ("Overlaps the platform", "Must hang from a
    // rail"); empty when nothing stands in the way.
    std::string WhyRefused() const;

protected:
    // Whether any object of the action overlaps a blocking object.
    bool AnyBlocked() const;

    Creator& creator_;
    std::vector<Object*> objects_;
    Vector2 start_;
};

// The other end of a teleporter pair among the objects in play: the other
// teleporter of the same colour; null for anything else.
Object* TeleporterPartner(const std::vector<Object*>& inPlay, const Object& end);

// The first object in play the placement check finds the piece overlapping,
// checked pair by pair; null when none stands in the way.
Object* FirstBlocking(Object& piece, const std::vector<Object*>& inPlay);

class MoveAction : public CreatorAction {
public:
    // A single attachable piece remembers the host it hangs on, and the
    // hosts it could go to show their markers.
    MoveAction(Creator& creator, const std::vector<Object*>& objects);
    // Follows the cursor, taking along what rides on the moved pieces; the
    // first piece snaps onto a host near it (in the player's building mode
    // only a piece that must hang on a host).
    void Update() override;
    bool Undo() override;
    bool Finish() override;
    const char* GetName() const override { return "Move"; }
    void Redo() override;

    const Vector2& Offset() const { return offset_; }
    // A keyboard nudge: moves the objects once by the vector, as a drag by
    // it would (what rides on them goes along). Undo moves them back.
    void Nudge(const Vector2& step);

protected:
    void MoveAll(const Vector2& step);
    // Snapping of the first piece onto the first host that takes it.
    void Snap();
    Object* HostById(std::int32_t id) const;

    Vector2 offset_;
    Vector2 startFacing_;
    bool single_ = false;
    Object* startParent_ = nullptr;  // the host it hung on at the start
    Object* snappedTo_ = nullptr;    // the host it snapped onto while moving
};

class AddObjectAction : public MoveAction {
public:
    // A teleporter comes with its partner, a copy 1.1 widths to its right
    // of the same new colour, marked "cloned".
    AddObjectAction(Creator& creator, Object* object, Toolbar& toolbar);
    // Pieces that are out of play when the action goes (a refused drop, an
    // undone placement leaving the redo list) are deleted with it.
    ~AddObjectAction() override;
    Object* Partner() const { return partner_; }
    bool Finish() override;
    bool Undo() override;
    const char* GetName() const override { return "Create"; }
    void Redo() override;

private:
    // Switches the piece from toolbar icon to level piece and puts it in play.
    void Prepare(Object& object);
    void TakeIntoMood(Object& object);
    void AddPartner(Object& object);

    Toolbar& toolbar_;
    Object* replacedMood_ = nullptr;
    bool tookMood_ = false;
    Object* partner_ = nullptr;
    std::vector<Object*> placed_;
    bool undone_ = false;
};

// Both ends of a teleporter pair are hidden and give one toolbar item.
class ReturnAction : public CreatorAction {
public:
    ReturnAction(Creator& creator, const std::vector<Object*>& objects, Toolbar& toolbar);
    bool Undo() override;
    bool Finish() override { return true; }
    const char* GetName() const override { return "Return"; }
    void Redo() override;

private:
    void Apply();

    std::vector<Object*> hidden_;
    std::vector<std::string> returned_;
    Toolbar& toolbar_;
};

// Deleting one end of a teleporter pair deletes the other end too.
class DeleteAction : public CreatorAction {
public:
    DeleteAction(Creator& creator, const std::vector<Object*>& objects);
    bool Undo() override;
    bool Finish() override { return true; }
    const char* GetName() const override { return "Delete"; }
    void Redo() override;
};

class RotateAction : public CreatorAction {
public:
    RotateAction(Creator& creator, Object* object);
    bool Undo() override;
    bool Finish() override { return !AnyBlocked(); }
    const char* GetName() const override { return "Rotate"; }
    void Redo() override;

    // The facing one division on from `facing` over `divisions` steps.
    static Vector2 NextFacing(const Vector2& facing, int divisions);

private:
    Object* object_;
    Vector2 before_;
    Vector2 after_;
};

class FlipAction : public CreatorAction {
public:
    FlipAction(Creator& creator, Object* object);
    bool Undo() override;
    bool Finish() override { return !AnyBlocked(); }
    const char* GetName() const override { return "Flip"; }
    void Redo() override { Toggle(); }

private:
    void Toggle();

    Object* object_;
    bool before_;
};

class StretchAction : public CreatorAction {
public:
    StretchAction(Creator& creator, Object* object);
    void Update() override;
    bool Undo() override;
    bool Finish() override;
    const char* GetName() const override { return "Stretch"; }
    void Redo() override;

private:
    struct Attached {
        Object* object;
        Vector2 position, facing, positionAfter, facingAfter;
    };

    Object* object_;
    int minTiles_ = 1;
    int tilesBefore_ = 1;
    int tilesAfter_ = 1;
    Vector2 reference_;
    Vector2 facingBefore_;
    Vector2 facingAfter_;
    std::vector<Attached> attached_;
};

class ChangeEmotionAction : public CreatorAction {
public:
    ChangeEmotionAction(Creator& creator, int emotion);
    bool Undo() override;
    bool Finish() override { return !AnyBlocked(); }
    const char* GetName() const override { return "Change Emotion"; }
    void Redo() override { Set(after_); }

private:
    void Set(int emotion);

    int before_ = 0;
    int after_ = 0;
};

}  // namespace zubo
