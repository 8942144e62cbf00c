#pragma once
// Swallows objects at one teleporter and releases them at its partner, the
// other teleporter of the same colour.

#include <cstdint>
#include <string>
#include <vector>

#include "core/Vector2.h"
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
    // Swallows what comes near, lets it out at the partner after "delay"
    // when there is room there, forgets arrivals that have walked away, and
    // plays "teleport_start", "teleport_middle" and "teleport_end".
    void Update(float step) override;
    // The table "TeleporterExtension" with "colour" and "cloned".
    void Save(LuaDataFile& writer) override;
    void Load(LuaDataFile& reader) override;

    const Settings& GetSettings() const { return settings_; }
    std::int32_t Colour() const { return colour_; }
    bool Cloned() const { return cloned_; }
    // Script: the object that joined the queue last, released at this
    // teleporter when there is room here; nil otherwise.
    Object* ReleaseObject();
    const std::vector<Queued>& Queue() const { return queue_; }
    const std::vector<std::int32_t>& Arrived() const { return arrived_; }
    std::int32_t PartnerId() const { return partner_; }
    void SetPair(std::int32_t colour, bool cloned) {
        colour_ = colour;
        cloned_ = cloned;
    }

private:
    // May be swallowed, counting everything within `radius`.
    bool Eligible(const Object& object, float radius) const;
    void Swallow(Object& object);
    // The cached partner, else the first other teleporter of the level with
    // the same colour (then cached); null when there is none.
    Object* FindPartner();
    // Whether the object, put at the point, would overlap nothing it may
    // collide with.
    bool PlaceFree(Object& object, const Vector2& at);
    // Lets the object out at the teleporter `at`.
    // Out at the partner's middle or, when that is in the ground (a pad
    // standing on it), at the first free place straight above it within
    // twice the radius.
    bool FreeSpotAt(Object& object, const Object& partner, Vector2& spot);
    void Release(Object& object, Object& at, const Vector2& spot);
    void Animate(bool busy);

    Settings settings_;
    std::int32_t colour_ = 0;  // pair identifier
    bool cloned_ = false;      // the partner made by the building mode
    std::int32_t partner_ = 0;
    std::vector<Queued> queue_;
    std::vector<std::int32_t> arrived_;
    bool warnedNoPartner_ = false;
};

}  // namespace zubo
