/*
 * Implements the destruction signal and the object's life: the constructor gives it a body and
 * enters it in the live set, Build runs its blueprint script and reads ObjectData into a motion
 * model and extensions, and Update and Draw run once per step. Save and Load write and read one
 * "Object" table whose fields mirror each other. The destructor leaves the live set first, then
 * kills, signals and frees the parts in a fixed order.
 */
#include "objects/Object.h"
#include "objects/LiveReferences.h"

#include <cmath>

extern "C" {
#include <lua.h>
}

#include "anim/MotionModel.h"
#include "data/LuaDataFile.h"
#include "data/PathAliases.h"
#include "diagnostics/Log.h"
#include "graphics/GraphicsEngine.h"
#include "graphics/Sprite.h"
#include "objects/Blueprint.h"
#include "objects/ObjectExtensionManager.h"
#include "physics/Body.h"

namespace zubo {

// Connection numbers count up from 1 and are never reused, so disconnecting an old number cannot
// remove a newer slot.
int DestructionSignal::Connect(Slot slot) {
    slots_[next_] = std::move(slot);
    return next_++;
}

void DestructionSignal::Disconnect(int connection) { slots_.erase(connection); }

void DestructionSignal::Fire() {
    // A slot may disconnect itself or others while the signal fires.
    std::map<int, Slot> slots = slots_;
    // A slot connected during Fire is not in the copy and first runs on the next Fire; one
    // disconnected during Fire fails the count check and is skipped.
    for (auto& [connection, slot] : slots)
        if (slots_.count(connection) && slot) slot();
}

Object::Object(Blueprint& blueprint, PhysicsWorld& world)
    : body_(std::make_unique<Body>(world, Vector2(0.0f, 0.0f))), blueprint_(&blueprint) {
    live_references::Add(this);
}

Object::~Object() {
    // Taken out before anything else runs, so script code reached from OnDestroy or a destruction
    // slot that calls on this object gets the deleted-object error.
    live_references::Remove(this);
    // An object already killed is not killed again here, so OnDestroy does not run a second time
    // during destruction.
    if (!killed_) KillMe();
    destroyed_.Fire();
    // In list order, each taken out of the list before it goes, so that an
    // extension's destructor that looks up a sibling finds only live ones.
    while (!extensions_.empty()) {
        std::unique_ptr<ObjectExtensionBase> extension = std::move(extensions_.front());
        extensions_.erase(extensions_.begin());
        const int type = extensionTypes_.front();
        extensionTypes_.erase(extensionTypes_.begin());
        // Only the cached first extension of a kind needs replacing. With kinds [3, 5, 3],
        // removing the first 3 leaves [5, 3], and the scan sets byKind_[3] to the remaining 3.
        if (type >= 0 && type < kDirectKinds && byKind_[type] == extension.get()) {
            byKind_[type] = nullptr;
            // A later extension of the same kind is found from now on.
            for (std::size_t i = 0; i < extensionTypes_.size(); ++i)
                if (extensionTypes_[i] == type) {
                    byKind_[type] = extensions_[i].get();
                    break;
                }
        }
        extension.reset();
    }
    // Every extension is gone before the motion model, the script and the body, so extension
    // destructors still find those in place.
    motionModel_.reset();
    script_.Close();
    body_.reset();
}

bool Object::BindScript(std::string& error) {
    // The blueprint path is resolved before binding; a failed bind warns and sets error.
    if (!script_.Bind(*this, ResolveOrKeep(blueprint_->path))) return FailLoading(error);
    return true;
}

bool Object::FailLoading(std::string& error) const {
    Log::Warning("Error loading %s!", ResolveOrKeep(blueprint_->path).c_str());
    error = "error loading file";
    return false;
}

namespace {

// Whether the current table's "Extensions" is absent or a table.
bool ExtensionsUsable(LuaDataFile& data) {
    // Expects the ObjectData table on top of the stack; without a state the check fails and so
    // does the build.
    lua_State* L = data.State();
    if (!L) return false;
    lua_pushliteral(L, "Extensions");
    // The key sits on top, so the table is at -2; rawget bypasses any metatable.
    lua_rawget(L, -2);
    const int type = lua_type(L, -1);
    // Only the looked-up value is popped, leaving ObjectData on top for the caller.
    lua_pop(L, 1);
    return type == LUA_TNIL || type == LUA_TTABLE;
}

}  // namespace

bool Object::Build(bool withExtensions, std::string& error) {
    if (!BindScript(error)) return false;
    LuaDataFile& data = script_.Data();
    // ObjectData is required, and its Extensions, when given, are a table.
    if (!data.PushTable("ObjectData")) return FailLoading(error);
    if (!ExtensionsUsable(data)) {
        data.PopTable();
        return FailLoading(error);
    }
    // Each Build makes a new motion model, replacing any earlier one.
    motionModel_ = std::make_unique<anim::MotionModel>();
    motionModel_->Load(data);
    if (withExtensions) {
        // Without an extension manager the object is still built, with no extensions.
        if (ObjectExtensionManager* manager = GetObjectExtensionManager()) {
            for (auto& extension : CreateObjectExtensions(*manager, data, this))
                AddExtension(std::move(extension));
        }
    }
    data.PopTable();
    return true;
}

bool Object::CopyFrom(const Object& source, std::string& error) {
    // Built without blueprint extensions, so the source's clones are the only ones and none appear
    // twice.
    if (!Build(false, error)) return false;
    for (const auto& extension : source.extensions_) AddExtension(extension->Instantiate(this));
    return true;
}

void Object::AddExtension(std::unique_ptr<ObjectExtensionBase> extension) {
    if (!extension) return;
    const int type = extension->GetType();
    // The first extension of a kind stays cached; kinds outside 0 to 31 are only in the list and
    // are found by the linear search.
    if (type >= 0 && type < kDirectKinds && !byKind_[type]) byKind_[type] = extension.get();
    extensionTypes_.push_back(type);
    extensions_.push_back(std::move(extension));
}

ObjectExtensionBase* Object::GetExtension(int type) const {
    if (type >= 0 && type < kDirectKinds) return byKind_[type];
    for (std::size_t i = 0; i < extensionTypes_.size(); ++i)
        if (extensionTypes_[i] == type) return extensions_[i].get();
    return nullptr;
}

void Object::Update(float step) {
    // Runs on every step, even when the object does not update.
    body_->RefreshShape();
    facing_ = body_->Facing();
    if (updating_) {
        if (motionModel_) motionModel_->Update(step);
        if (needsOnInit_) {
            if (!script_.Call("OnInit"))
                Log::Message("error calling OnInit on %s", blueprint_->name.c_str());
            // Cleared even when OnInit fails, so a failing OnInit is not retried on later steps.
            needsOnInit_ = false;
        }
        // Without a motion model the script update runs every step; with one, only on steps where
        // the frame changed.
        if (!motionModel_ || motionModel_->FrameChanged()) script_.RunUpdate();
        // Index loop: an extension's update may add extensions to its owner.
        for (std::size_t i = 0; i < extensions_.size(); ++i) extensions_[i]->Update(step);
    } else {
        // A non-updating object runs neither its motion model nor its script; its extensions get
        // IdleUpdate instead.
        for (std::size_t i = 0; i < extensions_.size(); ++i) extensions_[i]->IdleUpdate(step);
    }
}

const Sprite* Object::CurrentFrame() const {
    if (!motionModel_) return nullptr;
    return motionModel_->CurrentSprite().get();
}

float Object::Width() const {
    const Sprite* frame = CurrentFrame();
    const float natural = frame ? static_cast<float>(frame->TextureWidth()) : 0.0f;
    // A 32-pixel frame with scale.x 2 is 64 wide; with scale.x 0 it is 32.
    return scale_.x > 0.0f ? scale_.x * natural : natural;
}

float Object::Height() const {
    const Sprite* frame = CurrentFrame();
    const float natural = frame ? static_cast<float>(frame->TextureHeight()) : 0.0f;
    return scale_.y > 0.0f ? scale_.y * natural : natural;
}

void Object::Draw(GraphicsEngine& engine, float alpha, std::uint32_t colour) const {
    const Sprite* frame = CurrentFrame();
    if (!visible_ || !frame) return;
    const Vector2 pivot = frame->Pivot();
    // An axis scaled by 0 keeps its natural size.
    const Vector2 scale(scale_.x > 0.0f ? scale_.x : 1.0f, scale_.y > 0.0f ? scale_.y : 1.0f);
    const Vector2 origin = body_->Position() - pivot;
    // A tile count of 0 or 1 draws one unmirrored sprite.
    if (numTiles_ < 2) {
        engine.DrawSpriteFacing(origin, frame, facing_, pivot, scale, alpha, 1, flipped_,
                                 placementWarning_, colour);
        return;
    }
    // A row of tiles whose two end caps face outwards.
    const Vector2 step = facing_ * static_cast<float>(frame->TextureWidth());
    for (int i = 0; i < numTiles_; ++i) {
        Vector2 at = origin + step * static_cast<float>(i);
        bool mirrored = flipped_;
        if (i == 0) at = at + facing_;
        if (i == numTiles_ - 1) {
            at = at - facing_;
            mirrored = !flipped_;
        }
        engine.DrawSpriteFacing(at, frame, facing_, pivot, scale, alpha, 1, mirrored,
                                 placementWarning_, colour);
    }
}

void Object::KillMe() {
    killed_ = true;
    updating_ = false;
    visible_ = false;
    if (body_) body_->EnablePhysics(false);
    // Each call runs OnDestroy again when the script has one; the result of the call is ignored.
    if (script_.HasFunction("OnDestroy")) script_.Call("OnDestroy");
}

void Object::Save(LuaDataFile& writer) {
    writer.NewTable("Object");
    // When the table cannot be pushed, nothing further is written.
    if (!writer.PushTable("Object")) return;
    writer.NewTable("Extensions");
    if (writer.PushTable("Extensions")) {
        for (auto& extension : extensions_) extension->Save(writer);
        writer.PopTable();
    }
    const Vector2 position = body_->Position();
    writer.SetNumber("posx", position.x);
    writer.SetNumber("posy", position.y);
    writer.SetNumber("id", id_);
    writer.SetNumber("facingx", facing_.x);
    writer.SetNumber("facingy", facing_.y);
    writer.SetNumber("num_tiles", numTiles_);
    writer.SetBoolean("flipped", flipped_);
    writer.PopTable();
}

bool Object::Load(LuaDataFile& reader) {
    if (!reader.PushTable("Object")) {
        Log::Message("could not load object: %s", blueprint_->name.c_str());
        return false;
    }
    std::int32_t id = 0;
    reader.GetNumber("id", id);
    id_ = id;
    // Each field read starts from the object's current value.
    Vector2 position = body_->Position();
    Vector2 facing = facing_;
    reader.GetNumber("posx", position.x);
    reader.GetNumber("posy", position.y);
    reader.GetNumber("facingx", facing.x);
    reader.GetNumber("facingy", facing.y);
    int tiles = numTiles_;
    reader.GetNumber("num_tiles", tiles);
    // Tile counts from a level file are clamped like any other.
    SetNumTiles(tiles);
    reader.GetBoolean("flipped", flipped_);
    // Physics stays off after loading, and the position is forced rather than moved to.
    body_->EnablePhysics(false);
    body_->ForcePosition(position);
    SetFacing(facing);
    visible_ = true;
    if (reader.PushTable("Extensions")) {
        // Save and Load walk the extension list in the same order.
        for (auto& extension : extensions_) extension->Load(reader);
        reader.PopTable();
    }
    reader.PopTable();
    return true;
}

// A negative count becomes 1; 0 is kept. For example, 100 becomes kMaxTiles, 64.
void Object::SetNumTiles(int tiles) {
    if (tiles < 0) {
        Log::Warning("%s asks for %d tiles; using 1", blueprint_->name.c_str(), tiles);
        tiles = 1;
    }
    if (tiles > kMaxTiles) {
        Log::Warning("%s asks for %d tiles; using %d", blueprint_->name.c_str(), tiles, kMaxTiles);
        tiles = kMaxTiles;
    }
    numTiles_ = tiles;
}

Vector2 Object::GetPosition() const { return body_->Position(); }
void Object::SetPosition(const Vector2& position) { body_->SetPosition(position); }
void Object::ForcePosition(const Vector2& position) { body_->ForcePosition(position); }
void Object::PlaceAtRest(const Vector2& position) { body_->PlaceAtRest(position); }
Vector2 Object::GetVelocity() const { return body_->Velocity(); }

// Both components are negated, so (1, 0) reads (-1, 0) while flipped.
Vector2 Object::GetFacing() const { return flipped_ ? Vector2(-facing_.x, -facing_.y) : facing_; }

void Object::SetFacing(const Vector2& direction) {
    body_->SetFacing(direction);
    // The stored facing is whatever the body reports back, not the direction passed in.
    facing_ = body_->Facing();
}

void Object::EnablePhysics(bool on) { body_->EnablePhysics(on); }

void Object::SetMotion(const std::string& name) {
    // Without a motion model the request is ignored.
    if (motionModel_) motionModel_->PushMotion(name, true, false);
}

const std::string& Object::GetBlueprintName() const { return blueprint_->name; }

void Object::ApplyImpulse(const Vector2& impulse) { body_->ApplyAcceleration(impulse); }

}  // namespace zubo
