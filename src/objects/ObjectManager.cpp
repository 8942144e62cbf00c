/*
 * Owns every object through raw pointers kept in creation order, and hands out ids from a counter.
 * Keeps one blueprint record per name, created on first use, and maps blueprint names to drawing
 * indices read from a file. CreateObject builds an object from its blueprint and CopyObject clones
 * an existing one; both append to the owned list, and DeleteObject removes from it.
 */
#include "objects/ObjectManager.h"

#include <algorithm>

#include "data/LuaDataFile.h"
#include "data/PathAliases.h"
#include "diagnostics/Log.h"
#include "objects/Object.h"

namespace zubo {

ObjectManager::ObjectManager(PhysicsWorld& world) : world_(world) {}

ObjectManager::~ObjectManager() {
    for (Object* object : all_) Log::Message("%s was not deleted!", object->GetBlueprintName().c_str());
    if (!all_.empty()) Log::Message("not all objects were deleted! ");
    // Objects nobody deleted are left as they are: their owners are gone.
}

void ObjectManager::LoadDrawingOrder(const std::string& path) {
    LuaDataFile file(ResolveOrKeep(path));
    if (!file.PushTable("DrawingOrder")) return;
    // Indices start at 1, so that 0, which is returned for unlisted names, sorts below all of
    // them. An entry without a name takes no index, and a name listed twice keeps its later index.
    // Example: entries a, (no name), b give a=1 and b=2.
    int index = 0;
    if (file.FirstElement()) {
        do {
            std::string name;
            if (file.GetString("name", name)) drawingOrder_[name] = ++index;
        } while (file.NextElement());
    }
    file.EndElements();
    file.PopTable();
}

int ObjectManager::GetDrawingIndex(const std::string& blueprintName) const {
    auto it = drawingOrder_.find(blueprintName);
    return it == drawingOrder_.end() ? 0 : it->second;
}

Blueprint& ObjectManager::Register(const std::string& name, bool& created) {
    auto it = blueprints_.find(name);
    created = it == blueprints_.end();
    if (!created) return *it->second;
    auto blueprint = std::make_unique<Blueprint>();
    blueprint->name = name;
    blueprint->path = Blueprint::LogicalPath(name);
    // The reference is taken before the pointer moves into the map; the record then stays at a
    // fixed address inside the map.
    Blueprint& record = *blueprint;
    blueprints_[name] = std::move(blueprint);
    return record;
}

const Blueprint* ObjectManager::FindBlueprint(const std::string& name) const {
    auto it = blueprints_.find(name);
    return it == blueprints_.end() ? nullptr : it->second.get();
}

Object* ObjectManager::CreateObject(const std::string& blueprintName) {
    // The name comes from levels and scripts: it may only name a file of the
    // blueprint folder.
    if (!CheckDataName(blueprintName, "blueprint")) return nullptr;
    bool created = false;
    Blueprint& blueprint = Register(blueprintName, created);
    auto object = std::make_unique<Object>(blueprint, world_);
    // The id is taken before building, so a failed build still uses one up.
    object->SetId(nextId_++);
    std::string error;
    if (!object->Build(true, error)) {
        Log::Message("%s", error.c_str());
        return nullptr;  // the half-built object is destroyed here
    }
    // Only the first object of a blueprint fills the blueprint's help text, from its script's
    // globals.
    if (created) {
        object->Script().GlobalString("help_text", blueprint.helpText);
        object->Script().GlobalString("help_text_header", blueprint.helpTextHeader);
    }
    all_.push_back(object.release());
    return all_.back();
}

bool ObjectManager::IdInUse(std::int32_t id) const {
    return std::any_of(all_.begin(), all_.end(), [id](const Object* o) { return o->Id() == id; });
}

Object* ObjectManager::CopyObject(const Object& source) {
    while (IdInUse(nextId_)) ++nextId_;
    auto object = std::make_unique<Object>(source.GetBlueprint(), world_);
    object->SetId(nextId_++);
    std::string error;
    if (!object->CopyFrom(source, error)) {
        Log::Message("%s", error.c_str());
        return nullptr;
    }
    object->SetFacing(source.StoredFacing());
    object->PlaceAtRest(source.GetPosition());
    object->SetNumTiles(source.NumTiles());
    object->SetFlipped(source.GetFlipped());
    // The cloned extensions built the mask before the copy stood like its
    // source: fit it to the copy's facing, tiles and mirroring now.
    if (ObjectExtensionBase* physics = object->GetExtension(ExtensionType::kPhysics)) physics->OwnerReshaped();
    all_.push_back(object.release());
    return all_.back();
}

void ObjectManager::DeleteObject(Object* object) {
    auto it = std::find(all_.begin(), all_.end(), object);
    if (it != all_.end()) all_.erase(it);
    // The object is deleted even when it is not in the owned list.
    delete object;
}

namespace {
ObjectManager* g_objectManager = nullptr;
}

ObjectManager* GetObjectManager() { return g_objectManager; }
void SetObjectManager(ObjectManager* manager) { g_objectManager = manager; }

}  // namespace zubo
