#pragma once
// A Sprite is one image ready to draw: its texture (laid out at powers of
// two, the image in the top-left corner), an optional normal map, the size
// of the source image, the pivot it turns about and, on request, the
// collision mask of its solid pixels. Sprites are shared through SpriteCache.

#include <cstdint>
#include <memory>
#include <vector>
#include <string>

#include "graphics/CollisionMask.h"
#include "graphics/Image.h"
#include "graphics/Texture.h"
#include "platform/GraphicsDevice.h"
#include "core/Vector2.h"

namespace zubo {

// What a texture load can fail with, told apart for the log.
enum class TextureLoadResult { Ok, InvalidCallOrData, OutOfMemory, OutOfVideoMemory };

// Decodes an image file held in memory and makes its texture; with a mask
// to fill, also the collision mask of the decoded picture. The picture's
// pixels stay with the texture only with keepPixels.
TextureLoadResult LoadTexture(const std::shared_ptr<platform::GraphicsDevice>& device,
                              const std::uint8_t* bytes, std::size_t size,
                              std::shared_ptr<Texture>& texture, ImageInfo& info,
                              std::unique_ptr<CollisionMask>* mask = nullptr, bool keepPixels = false);
// The same for a picture already decoded.
TextureLoadResult MakeTexture(const std::shared_ptr<platform::GraphicsDevice>& device,
                              const RgbaImage& image, std::shared_ptr<Texture>& texture,
                              std::unique_ptr<CollisionMask>* mask, bool keepPixels);

// Reads and decodes the picture file named by a logical or plain path;
// false when it is missing, unreadable or larger than the device allows.
bool DecodePictureFile(const std::string& name, RgbaImage& image, ImageInfo& info);

class Sprite {
public:
    // The image every failed load falls back to.
    static const char* const kDefaultImage;

    // The sprite does not keep the device alive: a sprite that outlives
    // the graphics engine keeps its pixels and size, and loads nothing more.
    // keepPixels: the texture keeps its pixels for read-back and edits.
    explicit Sprite(const std::shared_ptr<platform::GraphicsDevice>& device, bool keepPixels = false)
        : device_(device), keepPixels_(keepPixels) {}

    // Loads the file named by a logical or plain path; a failure logs and
    // loads the default image instead (failing that is fatal).
    void LoadFromFile(const std::string& name);
    // Makes the texture from an image file in memory (animation frames).
    void MakeFromMemory(const std::uint8_t* bytes, std::size_t size);
    void AddNormalMapFromMemory(const std::uint8_t* bytes, std::size_t size);
    // Makes the texture of a decoded picture (a private copy of a file).
    void MakeFromImage(const RgbaImage& image, const ImageInfo& info);

    Texture* GetTexture() const { return texture_.get(); }
    // The relief for lighting. It is decoded when first asked for (the first
    // time the sprite is drawn lit), so frames never shown cost neither the
    // decoding nor the memory; a broken one is logged then and left out.
    Texture* NormalMap() const;
    const ImageInfo& SourceInfo() const { return info_; }

    // Level-0 size of the texture (powers of two for loaded images).
    int TextureWidth() const;
    int TextureHeight() const;
    std::uint32_t SourceWidth() const { return info_.width; }
    std::uint32_t SourceHeight() const { return info_.height; }
    const Vector2& Pivot() const { return pivot_; }

    // Builds the mask once: the one made when the picture was decoded, or,
    // for a picture that keeps its pixels, from its read-back pixels.
    void BuildCollisionMask();
    const CollisionMask* GetCollisionMask() const { return mask_.get(); }
    void DropCollisionMask();

private:
    bool TryLoadFile(const std::string& name);
    void RequireTexture() const;

    std::weak_ptr<platform::GraphicsDevice> device_;
    std::shared_ptr<Texture> texture_;
    mutable std::shared_ptr<Texture> normalMap_;
    mutable std::vector<std::uint8_t> normalMapFile_;  // not decoded yet
    ImageInfo info_;
    Vector2 pivot_;
    std::unique_ptr<CollisionMask> mask_;
    std::unique_ptr<CollisionMask> pendingMask_;  // made at load, not asked for yet
    bool keepPixels_ = false;
};

}  // namespace zubo
