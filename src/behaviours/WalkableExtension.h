#pragma once
// Offers a surface that walkers walk on: a segment along the top edge of its
// object, or, on a platform, the platform's pixel outline.

#include <vector>

#include "core/Vector2.h"
#include "objects/ObjectExtension.h"

namespace zubo {

class WalkableExtension : public ObjectExtension<ExtensionType::kWalkable> {
public:
    void ReadSettings(LuaDataFile& reader) override;
    // Takes the corner offsets from the owner's frame pivot and position as
    // they are now (the owner is being built or copied).
    std::unique_ptr<ObjectExtensionBase> Instantiate(Object* owner) const override;
    void Update(float step) override;
    void IdleUpdate(float step) override;
    void Save(LuaDataFile& writer) override;
    void Load(LuaDataFile& reader) override;

    // The segment from the owner as it stands now.
    void Recompute();
    const Vector2& Start() const { return start_; }
    const Vector2& End() const { return end_; }
    // Always points to the right (x >= 0).
    const Vector2& Direction() const { return direction_; }
    int NumTiles() const { return numTiles_; }
    const Vector2& CornerA() const { return cornerA_; }
    const Vector2& CornerB() const { return cornerB_; }

    // The platform's pixel outline: the topmost solid point of every pixel
    // column in world units, ordered by x (of the points handed over, only
    // the topmost of each column is kept). The platform hands it over
    // whenever its image changes (loading, craters); an object with an
    // outline is walked as a platform, one without along its segment.
    void SetOutline(std::vector<Vector2> outline);
    const std::vector<Vector2>& Outline() const { return outline_; }
    bool HasOutline() const { return !outline_.empty(); }

    // Platform surface queries over the outline (none without one).
    // The outline point nearest to the point.
    Vector2 NearestSurfacePoint(const Vector2& point) const;
    // The unit tangent (pointing right) over `columns` outline points
    // centred on the one nearest to the point.
    Vector2 TangentAt(const Vector2& point, int columns) const;
    // Walks the probe from start to start + probe and gives the first point
    // at or below the outline.
    bool RayHit(const Vector2& start, const Vector2& probe, Vector2& hit) const;

private:
    std::size_t NearestIndex(const Vector2& point) const;

    Vector2 cornerA_;
    Vector2 cornerB_;
    Vector2 start_;
    Vector2 end_;
    Vector2 direction_{1.0f, 0.0f};
    int numTiles_ = 1;
    std::vector<Vector2> outline_;
};

}  // namespace zubo
