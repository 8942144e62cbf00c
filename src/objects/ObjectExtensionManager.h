#pragma once
// The extension manager: one prototype of every extension kind, read from the
// kind's default file, copied onto objects by name.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "objects/ObjectExtension.h"

namespace zubo {

class ObjectExtensionManager {
public:
    ObjectExtensionManager();

    // Makes the kind's prototype without an owner, stores it under the name
    // (replacing an earlier one) and reads the kind's default file into it.
    template <class Kind>
    void RegisterExtension(const std::string& name) {
        RegisterPrototype(name, std::make_unique<Kind>());
    }
    void RegisterPrototype(const std::string& name, std::unique_ptr<ObjectExtensionBase> prototype);

    // A copy of the named prototype owned by the object; an unknown name
    // logs "%s is not a valid extension" and gives none.
    std::unique_ptr<ObjectExtensionBase> CreateExtension(const std::string& name, Object* owner) const;

    bool IsRegistered(const std::string& name) const { return prototypes_.count(name) != 0; }
    ObjectExtensionBase* GetPrototype(const std::string& name) const;
    // Every registration in the order it was made.
    const std::vector<std::string>& RegistrationOrder() const { return order_; }

    // "DATA:Extensions\" + name + ".lua"
    static std::string DefaultFilePath(const std::string& name);

private:
    void LoadDefaultFile(const std::string& name, ObjectExtensionBase& prototype);

    std::unordered_map<std::string, std::unique_ptr<ObjectExtensionBase>> prototypes_;
    std::vector<std::string> order_;
};

// The manager of row "Object Extension Manager"; none before it starts.
ObjectExtensionManager* GetObjectExtensionManager();
void SetObjectExtensionManager(ObjectExtensionManager* manager);

// The extensions an object's blueprint asks for. The reader stands inside the
// blueprint's "ObjectData" table. A "PlatformExtension" comes first, the other
// keys of "Extensions" follow in the table's order, each with the settings of
// its table over the prototype's; a key that names no kind is logged as
// "%s is not an extension!" and skipped.
std::vector<std::unique_ptr<ObjectExtensionBase>> CreateObjectExtensions(const ObjectExtensionManager& manager,
                                                                         LuaDataFile& reader, Object* owner);

}  // namespace zubo
