/*
 * Loads images into the texture, size and pivot of a Sprite, from a file path, from file bytes in
 * memory or from an already decoded picture. Bytes are first probed for their size and checked
 * against the device's largest texture, then decoded to RGBA and uploaded at power-of-two size.
 * The collision mask is built from the decoded picture during loading and kept in pendingMask_
 * until BuildCollisionMask asks for it. The device is held weakly, so every load first checks that
 * it still exists. Normal-map bytes are only stored here; NormalMap decodes them the first time it
 * is called.
 */
#include "graphics/Sprite.h"

#include <new>
#include <vector>

#include "diagnostics/Log.h"
#include "graphics/GameFiles.h"

namespace zubo {

const char* const Sprite::kDefaultImage = "DATA:Images/default.tga";

TextureLoadResult LoadTexture(const std::shared_ptr<platform::GraphicsDevice>& device,
                              const std::uint8_t* bytes, std::size_t size,
                              std::shared_ptr<Texture>& texture, ImageInfo& info,
                              std::unique_ptr<CollisionMask>* mask, bool keepPixels) {
    // Cleared first, so every failure return leaves the caller with no texture rather than one
    // from an earlier call.
    texture.reset();
    ImageError probe = ProbeImage(bytes, size, info);
    if (probe == ImageError::OutOfMemory) return TextureLoadResult::OutOfMemory;
    if (probe != ImageError::None) return TextureLoadResult::InvalidCallOrData;
    // Larger than the driver allows once laid out: refused before decoding.
    const int limit = device ? device->MaxTextureSize() : 0;
    // Both the source size and its power-of-two size must fit. With a limit of 2048, an image 3000
    // wide is refused. With no device the limit is 0, so any image of non-zero size is refused.
    if (info.width > static_cast<std::uint32_t>(limit) ||
        info.height > static_cast<std::uint32_t>(limit) ||
        NextPowerOfTwo(static_cast<int>(info.width)) > limit ||
        NextPowerOfTwo(static_cast<int>(info.height)) > limit)
        return TextureLoadResult::InvalidCallOrData;
    // An allocation failure while decoding or creating the texture becomes OutOfMemory instead of
    // escaping to the caller.
    try {
        RgbaImage image;
        ImageError decoded = DecodeImage(bytes, size, image, info);
        if (decoded == ImageError::OutOfMemory) return TextureLoadResult::OutOfMemory;
        if (decoded != ImageError::None) return TextureLoadResult::InvalidCallOrData;
        return MakeTexture(device, image, texture, mask, keepPixels);
    } catch (const std::bad_alloc&) {
        texture.reset();
        return TextureLoadResult::OutOfMemory;
    }
}

TextureLoadResult MakeTexture(const std::shared_ptr<platform::GraphicsDevice>& device,
                              const RgbaImage& image, std::shared_ptr<Texture>& texture,
                              std::unique_ptr<CollisionMask>* mask, bool keepPixels) {
    texture.reset();
    // The mask and the texture both use these padded sizes, not the source size.
    const int width = NextPowerOfTwo(image.width), height = NextPowerOfTwo(image.height);
    try {
        // The mask comes from the decoded picture, while it is at hand.
        if (mask) {
            *mask = std::make_unique<CollisionMask>();
            (*mask)->BuildFromImage(image, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height));
        }
        platform::DeviceResult r =
            Texture::Create(device, image, TextureFormat::Dxt3, texture, width, height, keepPixels);
        // The two memory codes are tested before the general Failed check, so that they are
        // reported apart from other device errors.
        if (r == platform::kDeviceOutOfVideoMemory) return TextureLoadResult::OutOfVideoMemory;
        if (r == platform::kDeviceOutOfMemory) return TextureLoadResult::OutOfMemory;
        if (platform::Failed(r)) return TextureLoadResult::InvalidCallOrData;
    } catch (const std::bad_alloc&) {
        texture.reset();
        return TextureLoadResult::OutOfMemory;
    }
    return TextureLoadResult::Ok;
}

// Needs no device: the picture stays in memory as RGBA so that callers can make several textures
// from it. A name that does not resolve is tried as a plain path.
bool DecodePictureFile(const std::string& name, RgbaImage& image, ImageInfo& info) {
    std::string path = ResolveGraphicsPath(name);
    if (path.empty()) path = name;
    std::vector<std::uint8_t> bytes;
    if (!ReadGraphicsFile(path, bytes)) return false;
    try {
        if (ProbeImage(bytes.data(), bytes.size(), info) != ImageError::None) return false;
        if (DecodeImage(bytes.data(), bytes.size(), image, info) != ImageError::None) return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// texture_, info_ and pendingMask_ are set together and only on success, so a failed try leaves
// the sprite as it was.
bool Sprite::TryLoadFile(const std::string& name) {
    std::string path = ResolveGraphicsPath(name);
    if (path.empty()) path = name;
    std::vector<std::uint8_t> bytes;
    if (!ReadGraphicsFile(path, bytes)) return false;
    std::shared_ptr<Texture> texture;
    ImageInfo info;
    std::unique_ptr<CollisionMask> mask;
    // lock() can give null if the device went away after the caller's check; LoadTexture then
    // refuses the image through its zero size limit.
    if (LoadTexture(device_.lock(), bytes.data(), bytes.size(), texture, info, &mask, keepPixels_) !=
        TextureLoadResult::Ok)
        return false;
    texture_ = std::move(texture);
    info_ = info;
    pendingMask_ = std::move(mask);
    return true;
}

void Sprite::LoadFromFile(const std::string& name) {
    // With no device there is no fallback: the sprite keeps whatever it had before.
    if (device_.expired()) {
        Log::Warning("Error loading texture: %s, the graphics engine has stopped", name.c_str());
        return;
    }
    if (TryLoadFile(name)) {
        // The pivot is the centre of the source image, not of the padded texture: a 100×60 image
        // turns about (50, 30).
        pivot_ = Vector2(info_.width * 0.5f, info_.height * 0.5f);
        return;
    }
    // The default image failing is reported as fatal before the retry below, which keeps the
    // recursion from repeating on the default name.
    if (name == kDefaultImage) Log::Fatal("error loading default texture!");
    Log::Warning("Error loading texture: %s, loading default!", name.c_str());
    LoadFromFile(kDefaultImage);
}

void Sprite::MakeFromMemory(const std::uint8_t* bytes, std::size_t size) {
    std::shared_ptr<Texture> texture;
    ImageInfo info;
    if (device_.expired()) {
        Log::Warning("Error loading texture: the graphics engine has stopped");
        return;
    }
    std::unique_ptr<CollisionMask> mask;
    // The failure cases only log their cause; the fallback to the default image is decided below.
    switch (LoadTexture(device_.lock(), bytes, size, texture, info, &mask, keepPixels_)) {
    case TextureLoadResult::Ok:
        texture_ = std::move(texture);
        info_ = info;
        pendingMask_ = std::move(mask);
        break;
    case TextureLoadResult::OutOfMemory:
        Log::Warning("Error loading texture: out of memory");
        break;
    case TextureLoadResult::OutOfVideoMemory:
        Log::Warning("Error loading texture: out of video memory");
        break;
    case TextureLoadResult::InvalidCallOrData:
        Log::Warning("Error loading texture: invalid call or data");
        break;
    }
    // This tests the member, not the local texture, so a sprite that already had a texture keeps
    // it when this load fails.
    if (!texture_) {
        Log::Warning("Error loading texture, loading default!");
        if (ResolveGraphicsPath(kDefaultImage).empty()) Log::Fatal("error loading default texture!");
        LoadFromFile(kDefaultImage);
    }
    // Unlike LoadFromFile, this uses the texture's size, which for loaded images is the padded
    // power-of-two size.
    pivot_ = Vector2(TextureWidth() * 0.5f, TextureHeight() * 0.5f);
}

// Any normal map decoded earlier is dropped; the bytes are copied and decoded later by NormalMap.
void Sprite::AddNormalMapFromMemory(const std::uint8_t* bytes, std::size_t size) {
    normalMap_.reset();
    normalMapFile_.assign(bytes, bytes + size);
}

Texture* Sprite::NormalMap() const {
    if (normalMapFile_.empty()) return normalMap_.get();
    std::vector<std::uint8_t> file;
    // Swapping empties the stored bytes, so decoding is tried only once. After a failure,
    // normalMap_ stays null, and later calls return null without logging again.
    file.swap(normalMapFile_);
    std::shared_ptr<Texture> texture;
    ImageInfo info;
    if (device_.expired() ||
        LoadTexture(device_.lock(), file.data(), file.size(), texture, info, nullptr, false) != TextureLoadResult::Ok) {
        Log::Warning("Error loading normalmap -- none used!");
        return nullptr;
    }
    normalMap_ = std::move(texture);
    return normalMap_.get();
}

void Sprite::RequireTexture() const {
    // Every size query goes through here, so asking the size of a sprite with no texture is fatal.
    if (!texture_) Log::Fatal("Error getting surface description");
}

int Sprite::TextureWidth() const {
    RequireTexture();
    return texture_->Width();
}

int Sprite::TextureHeight() const {
    RequireTexture();
    return texture_->Height();
}

void Sprite::MakeFromImage(const RgbaImage& image, const ImageInfo& info) {
    std::shared_ptr<Texture> texture;
    std::unique_ptr<CollisionMask> mask;
    // On failure, info_ and the pivot come from the default image loaded below.
    if (device_.expired() || MakeTexture(device_.lock(), image, texture, &mask, keepPixels_) != TextureLoadResult::Ok) {
        Log::Warning("Error loading texture, loading default!");
        LoadFromFile(kDefaultImage);
        return;
    }
    texture_ = std::move(texture);
    info_ = info;
    pendingMask_ = std::move(mask);
    pivot_ = Vector2(info_.width * 0.5f, info_.height * 0.5f);
}

void Sprite::BuildCollisionMask() {
    // The mask is built at most once; DropCollisionMask is what allows a new one.
    if (mask_) return;
    RequireTexture();
    // The mask made from the decoded picture when it was loaded.
    if (pendingMask_) {
        mask_ = std::move(pendingMask_);
        return;
    }
    // This read-back path is reached when no mask was made at load time, as for a sprite that
    // keeps its pixels after DropCollisionMask. If the read fails, an empty mask of the texture's
    // size is still stored, so the read is not retried.
    const int w = TextureWidth(), h = TextureHeight();
    auto mask = std::make_unique<CollisionMask>(w, h);
    std::vector<std::uint32_t> pixels = texture_->ReadPixels();
    if (pixels.size() != static_cast<std::size_t>(w) * h)
        Log::Warning("cannot get collision pixels");
    else
        mask->BuildFromPixels(pixels.data(), w, h);
    mask_ = std::move(mask);
}

void Sprite::DropCollisionMask() {
    // A picture that keeps its pixels may have been edited: its next mask
    // is made from them. Any other cannot change, so its mask is kept.
    if (texture_ && !texture_->KeepsPixels()) {
        // The same mask goes back to pending, so the next BuildCollisionMask reuses it without
        // reading pixels back.
        if (mask_) pendingMask_ = std::move(mask_);
    } else {
        pendingMask_.reset();
    }
    mask_.reset();
}

}  // namespace zubo
