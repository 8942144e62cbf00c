#pragma once
// Swallows objects at one teleporter and releases them at its partner, the
// other teleporter of the same colour.

#include <cstdint>
#include <string>
#include <vector>

#include "objects/ObjectExtension.h"

namespace zubo {

class TeleporterExtension : public ObjectExtension<ExtensionType::kTeleporter> {
public:
    struct Settings {
        bool enabled = false;
        float radius = 0.0f;
        float delay = 0.0f;  // seconds
        std::int32_t queueSize = 0;
        std::string poofinFx;  // may be empty
        std::string poofoutFx;
    };
    struct Queued {
        std::int32_t id = 0;
        float waited = 0.0f;
    };

    void ReadSettings(LuaDataFile& reader) override;
    // A copy keeps settings, colour and the cloned mark; it starts with an
    // empty queue and looks for its partner afresh.
    std::unique_ptr<ObjectExtensionBase> Instantiate(Object* owner) const override;
    void Update(float step) override;
    // The table "TeleporterExtension" with "colour" and "cloned".
    void Save(LuaDataFile& writer) override;
    void Load(LuaDataFile& reader) override;

    const Settings& GetSettings() const { return settings_; }
    std::int32_t Colour() const { return colour_; }
    bool Cloned() const { return cloned_; }
    // The object that joined the queue last, released at this teleporter;
    // nil while nothing waits in the queue.
    Object* ReleaseObject();
    void SetPair(std::int32_t colour, bool cloned) {
        colour_ = colour;
        cloned_ = cloned;
    }

private:
    Settings settings_;
    std::int32_t colour_ = 0;  // pair identifier
    bool cloned_ = false;      // the partner made by the building mode
    std::int32_t partner_ = 0;
    std::vector<Queued> queue_;
    std::vector<std::int32_t> arrived_;
};

}  // namespace zubo
