#pragma once
// A platform drawn from an image of its own, which explosions can crater.
// Its solid pixels are the surface walkers walk on: they ask the platform
// where its surface is, and the platform answers from its collision mask.

#include <cstdint>
#include <memory>
#include <string>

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
    // Nothing to do per step: the surface is read where the platform stands.
    void Update(float step) override;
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
    // the picture, the collision pixels (and so the surface walkers find)
    // and the body mask change together, and walkers hear of it through a
    // SurfaceChanged message in crater form.
    void Crater(const Vector2& centre, float radius);

    // What walkers ask of the surface, in world coordinates, read from the
    // collision mask where the platform stands now. Without a picture there
    // is no surface: probes miss and points stay where they are.
    // The first solid point from start towards end, one unit at a time
    // (start itself first); false when there is none.
    bool RayProbe(const Vector2& start, const Vector2& end, Vector2& hit) const;
    // The surface's direction (pointing right) at the point, from the
    // heights of `columns` pixel columns centred on it.
    Vector2 Tangent(const Vector2& point, int columns) const;
    // The surface pixel nearest to the point; reference is the walker's
    // position, which tells a buried point from one in the air.
    Vector2 NearestSurfacePoint(const Vector2& point, const Vector2& reference) const;

    const std::string& GetBaseImage() const { return baseImage_; }
    // The private picture, or none before the first successful reload.
    const std::shared_ptr<Sprite>& Picture() const { return picture_; }

private:
    class Pixels;
    // The collision mask as the queries read it.
    Pixels Grid() const;
    const CollisionMask* Mask() const;
    // The top-left corner of the image in the world.
    Vector2 Origin() const;
    void DropPicture();
    void AddNormalMap();
    // The body mask after the pixels changed.
    void SurfaceChanged();

    std::string baseImage_;
    std::uint32_t handle_ = 0;  // the private picture in the sprite cache
    std::shared_ptr<Sprite> picture_;
};

}  // namespace zubo
