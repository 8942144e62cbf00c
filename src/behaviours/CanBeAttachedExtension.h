#pragma once
// Can be attached to a host of a matching type; stays with it and never
// collides with it.

#include <cstdint>
#include <string>

#include "core/Vector2.h"
#include "objects/ObjectExtension.h"

namespace zubo {

class CanBeAttachedExtension : public ObjectExtension<ExtensionType::kCanBeAttached> {
public:
    struct Settings {
        std::string attacheableType;
        bool mustBeAttached = false;  // the building mode refuses it unattached
        bool forceFacing = false;     // attaching sets its facing
    };

    // Reading the settings also detaches it.
    void ReadSettings(LuaDataFile& reader) override;
    std::unique_ptr<ObjectExtensionBase> Instantiate(Object* owner) const override;
    // While it hangs on a host it rides along with it; once the host has
    // been killed it detaches and falls free.
    void Update(float step) override;
    // The table "CanBeAttached" with "is_attached" and "attached_to".
    void Save(LuaDataFile& writer) override;
    void Load(LuaDataFile& reader) override;

    const Settings& GetSettings() const { return settings_; }
    bool IsAttached() const { return attached_; }
    std::int32_t AttachedTo() const { return attachedTo_; }
    void SetAttachment(bool attached, std::int32_t hostId) {
        attached_ = attached;
        attachedTo_ = hostId;
        placeKnown_ = false;
    }

    // Remembers where it hangs on the host now, in the host's own frame.
    void KeepPlaceOn(const Object& host);

private:
    Settings settings_;
    bool attached_ = false;
    std::int32_t attachedTo_ = 0;  // host id, 0 when none
    // Where it hangs, in the host's own frame (x along the host's facing);
    // taken at the first step it rides.
    Vector2 place_;
    bool placeKnown_ = false;
};

}  // namespace zubo
