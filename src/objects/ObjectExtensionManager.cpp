#include "objects/ObjectExtensionManager.h"

#include <algorithm>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include "data/LuaDataFile.h"
#include "data/PathAliases.h"
#include "diagnostics/Log.h"

namespace zubo {
namespace {

ObjectExtensionManager* g_manager = nullptr;

constexpr std::size_t kExpectedKinds = 100;
constexpr const char* kPlatformKind = "PlatformExtension";

// The key of the element the reader stands on, as text. The key is copied
// first so that converting a number cannot disturb the table walk.
std::string ElementKey(LuaDataFile& reader) {
    lua_State* L = reader.State();
    lua_pushvalue(L, -2);
    std::string key = luaL_tolstring(L, -1, nullptr);
    lua_pop(L, 2);  // the text and the copied key
    return key;
}

}  // namespace

ObjectExtensionManager* GetObjectExtensionManager() { return g_manager; }
void SetObjectExtensionManager(ObjectExtensionManager* manager) { g_manager = manager; }

ObjectExtensionManager::ObjectExtensionManager() { prototypes_.reserve(kExpectedKinds); }

std::string ObjectExtensionManager::DefaultFilePath(const std::string& name) {
    return "DATA:Extensions\\" + name + ".lua";
}

void ObjectExtensionManager::RegisterPrototype(const std::string& name,
                                               std::unique_ptr<ObjectExtensionBase> prototype) {
    ObjectExtensionBase& stored = *prototype;
    prototypes_[name] = std::move(prototype);
    order_.push_back(name);
    LoadDefaultFile(name, stored);
}

void ObjectExtensionManager::LoadDefaultFile(const std::string& name, ObjectExtensionBase& prototype) {
    LuaDataFile file;
    if (!file.Open(ResolvePath(DefaultFilePath(name)))) {
        Log::Warning("%s does not have a default file!", name.c_str());
        return;
    }
    if (!file.PushTable(name)) {
        Log::Warning("%s is not a valid extension file", name.c_str());
        return;
    }
    prototype.ReadSettings(file);
    file.PopTable();
}

ObjectExtensionBase* ObjectExtensionManager::GetPrototype(const std::string& name) const {
    auto it = prototypes_.find(name);
    return it == prototypes_.end() ? nullptr : it->second.get();
}

std::unique_ptr<ObjectExtensionBase> ObjectExtensionManager::CreateExtension(const std::string& name,
                                                                             Object* owner) const {
    ObjectExtensionBase* prototype = GetPrototype(name);
    if (!prototype) {
        Log::Warning("%s is not a valid extension", name.c_str());
        return nullptr;
    }
    return prototype->Instantiate(owner);
}

std::vector<std::unique_ptr<ObjectExtensionBase>> CreateObjectExtensions(const ObjectExtensionManager& manager,
                                                                         LuaDataFile& reader, Object* owner) {
    std::vector<std::unique_ptr<ObjectExtensionBase>> extensions;
    if (!reader.PushTable("Extensions")) return extensions;

    // A platform is always the first extension of its object.
    if (reader.PushTable(kPlatformKind)) {
        if (auto platform = manager.CreateExtension(kPlatformKind, owner)) {
            platform->ReadSettings(reader);
            extensions.push_back(std::move(platform));
        }
        reader.PopTable();
    }

    // The kinds named, then made in the order the kinds were registered:
    // the walk of a Lua table differs from one state to the next (its
    // string hashes are seeded per state), and the order of the list is the
    // order the extensions update in, which must be the same for every
    // object of a blueprint and every run.
    std::vector<std::string> named;
    if (reader.FirstElement()) {
        do {
            std::string name = ElementKey(reader);
            if (name == kPlatformKind) continue;
            if (!manager.IsRegistered(name)) {
                Log::Warning("%s is not an extension!", name.c_str());
                continue;
            }
            named.push_back(std::move(name));
        } while (reader.NextElement());
    }
    reader.EndElements();
    for (const std::string& name : manager.RegistrationOrder()) {
        if (std::find(named.begin(), named.end(), name) == named.end()) continue;
        auto extension = manager.CreateExtension(name, owner);
        if (!extension) continue;
        // A kind given without a table keeps the prototype's settings.
        if (reader.PushTable(name)) {
            extension->ReadSettings(reader);
            reader.PopTable();
        }
        extensions.push_back(std::move(extension));
    }
    reader.PopTable();
    return extensions;
}

}  // namespace zubo
