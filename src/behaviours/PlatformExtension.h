#pragma once
// A platform drawn from an image of its own, which explosions can crater.
// Its solid pixels are the surface walkers walk on: the platform keeps the
// pixel outline of that surface and hands it to its walkable surface.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Vector2.h"
#include "objects/ObjectExtension.h"

namespace zubo {

class CollisionMask;
class Sprite;

class PlatformExtension : public ObjectExtension<ExtensionType::kPlatform> {
public:
    // Platform images are laid out on a grid of this many pixels; an image
    // whose sides are not multiples of it is warned about and used as it is.
    static constexpr std::uint32_t kTileSize = 32;
    // How far the nearest-surface search looks before it gives up.
    static constexpr int kSearchLimit = 2000;
    // The height of a column in which the tangent finds no surface.
    static constexpr float kNoHeight = 10000.0f;

    PlatformExtension() = default;
    PlatformExtension(const PlatformExtension& other);
    ~PlatformExtension() override;

    // "base_image", the logical path of the platform's picture.
    void ReadSettings(LuaDataFile& reader) override;
    // A copy on an object gets its own private copy of the image.
    std::unique_ptr<ObjectExtensionBase> Instantiate(Object* owner) const override;
    void Update(float step) override;
    void IdleUpdate(float step) override;
    // The table "PlatformExtension" with "base_image", the logical path.
    void Save(LuaDataFile& writer) override;
    // Reads "base_image" back and reloads the image.
    void Load(LuaDataFile& reader) override;

    // The three operations platforms add: set the base image (a logical path)
    // and reload, take another platform's base image and reload, reload.
    virtual void SetBaseImage(const std::string& path);
    virtual void CopyBaseImage(const PlatformExtension& other);
    virtual void Reload();

    // Clears the image within the radius of the point (world coordinates):
    // the picture, the collision pixels, the body mask and the outline
    // change together, and walkers hear of it through a SurfaceChanged
    // message in crater form.
    void Crater(const Vector2& centre, float radius);

    // Surface queries for walkers, in world coordinates.
    // Whether the point lies on a solid pixel of the platform.
    bool Solid(const Vector2& point) const;
    // The first solid point from start towards end, one unit at a time.
    bool RayProbe(const Vector2& start, const Vector2& end, Vector2& hit) const;
    // The surface's direction at the point, sampled over n columns.
    Vector2 Tangent(const Vector2& point, int columns) const;
    // The surface point nearest to the point, reference the walker's position.
    Vector2 NearestSurfacePoint(const Vector2& point, const Vector2& reference) const;

    const std::string& GetBaseImage() const { return baseImage_; }
    // The private picture, or none before the first successful reload.
    const std::shared_ptr<Sprite>& Picture() const { return picture_; }
    // Solid pixels that touch a free pixel (or the image's border), row by
    // row, in world coordinates.
    const std::vector<Vector2>& Outline() const { return outline_; }
    // Hands the outline to the owner's walkable surface (at the next update
    // when it has none yet).
    void ShareOutline();

private:
    const CollisionMask* Mask() const;
    // The top-left corner of the image in the world.
    Vector2 Origin() const;
    float ColumnHeight(float x, float y) const;
    void DropPicture();
    void AddNormalMap();
    void ComputeOutline();
    void KeepOutline();
    // Outline, walkable surface and body mask after the pixels changed.
    void SurfaceChanged();

    std::string baseImage_;
    std::uint32_t handle_ = 0;  // the private picture in the sprite cache
    std::shared_ptr<Sprite> picture_;
    std::vector<Vector2> outline_;
    bool outlineDue_ = false;
    Vector2 outlineAt_;  // where the owner stood when the outline was made
};

}  // namespace zubo
