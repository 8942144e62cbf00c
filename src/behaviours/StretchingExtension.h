#pragma once
// A plank of several tiles that the editors can stretch and that explosions
// can break apart. Its collision pixels are a composite of its tiles: the
// edge picture at both ends (mirrored at the right one), the plank's own
// frame between them.

#include <cstdint>
#include <memory>
#include <string>

#include "anim/Frame.h"
#include "core/Vector2.h"
#include "graphics/CollisionMask.h"
#include "objects/ObjectExtension.h"

namespace zubo {

class StretchingExtension : public ObjectExtension<ExtensionType::kStretching> {
public:
    struct Settings {
        std::int32_t maxTiles = 1;    // the most tiles the editor allows
        bool explodable = false;
        std::string edgeAnim = "none";  // animation for the ends, or "none"
    };

    void ReadSettings(LuaDataFile& reader) override;
    // Made from the prototype: loads the edge picture and builds the
    // composite. Copied from another object's plank: shares its composite.
    std::unique_ptr<ObjectExtensionBase> Instantiate(Object* owner) const override;
    // Both keep the composite in step with the tile count and the frame.
    void Update(float step) override;
    void IdleUpdate(float step) override;
    void Save(LuaDataFile& writer) override;
    // Builds the composite again for the loaded tile count.
    void Load(LuaDataFile& reader) override;

    // Builds a composite of the owner's current frame and tile count (a
    // plank of fewer than one tile is warned about and given one) and
    // rebuilds the body mask from it.
    void BuildComposite();
    // The composite when it fits the owner's frame and tile count, else none.
    const CollisionMask* Composite() const;

    // An explosion at the point: the tiles within the radius vanish, the
    // tiles left of them and right of them go on as pieces of their own and
    // the plank is killed. Nothing unless "explodable".
    void BreakApart(const Vector2& centre, float radius);

    const Settings& GetSettings() const { return settings_; }
    const anim::FrameRef& EdgeFrame() const { return edge_; }

private:
    void LoadEdge();
    anim::FrameRef PlankFrame() const;
    // A copy of the plank with the tiles given, placed at the point. What
    // hangs on the plank within the piece's tiles hangs on the piece. The
    // left piece hangs where the plank hung, in its place; the right one
    // hangs on nothing.
    Object* MakePiece(int tiles, const Vector2& position, bool left);

    Settings settings_;
    anim::FrameRef edge_;
    std::shared_ptr<CollisionMask> composite_;
    const void* compositeFrame_ = nullptr;  // the frame the composite was built from
};

}  // namespace zubo
