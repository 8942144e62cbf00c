#pragma once
// Holds other objects: they are hidden, without physics, and carried at the
// holder's position until released.

#include <vector>

#include "objects/ObjectExtension.h"

namespace zubo {

class HoldingExtension : public ObjectExtension<ExtensionType::kHolding> {
public:
    HoldingExtension() = default;
    // A copy holds nothing: held objects stay with their holder.
    HoldingExtension(const HoldingExtension& other) : ObjectExtension(other) {}
    HoldingExtension& operator=(const HoldingExtension&) = delete;
    // Destroying the holder releases everything it holds.
    ~HoldingExtension() override;

    void ReadSettings(LuaDataFile& reader) override;
    std::unique_ptr<ObjectExtensionBase> Instantiate(Object* owner) const override;
    void Update(float step) override;
    void Save(LuaDataFile& writer) override;
    void Load(LuaDataFile& reader) override;

    // Holding itself, an object another holder holds, or a holder of its
    // own holder is refused with a warning.
    void HoldObject(Object* object);
    void ReleaseAll();
    bool IsHolding(Object* object) const;

    std::vector<Object*> Held() const;
    // The holder that holds the object now, or none.
    static HoldingExtension* HolderOf(const Object* object);

private:
    struct HeldObject {
        Object* object;
        int connection;  // to the held object's destruction signal
        bool updating;   // whether it was updating when taken: a release gives that back
    };
    // Drops the object from the list and from the holders' register.
    void Forget(Object* object);

    std::vector<HeldObject> held_;
};

}  // namespace zubo
