#pragma once
// Every image the game draws comes from here: sprites are shared by name (a
// file name, or for animation frames a key made of archive and entry), so
// one texture serves every object, frame and particle that shows it.
// Handle sprites are private copies that a user may alter.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "graphics/Sprite.h"

namespace zubo {

class SpriteCache {
public:
    explicit SpriteCache(std::shared_ptr<platform::GraphicsDevice> device);

    // The cached sprite of that name, or a new one loaded from the file.
    std::shared_ptr<Sprite> LoadSprite(const std::string& name);
    // The cached sprite of that key, or a new one made from the image bytes
    // (and the normal map's, when given).
    std::shared_ptr<Sprite> MakeSprite(const std::string& key, const std::uint8_t* image,
                                       std::size_t imageSize, const std::uint8_t* normalMap,
                                       std::size_t normalMapSize);
    std::shared_ptr<Sprite> Find(const std::string& key) const;

    // A named sequence of cached sprites (an animation's frames, by their
    // keys), so that what was read once is not read again while its sprites
    // are cached. FindSequence gives the sprites in order; none when the
    // name is unknown or one of them is no longer cached.
    void RememberSequence(const std::string& name, std::vector<std::string> keys);
    std::vector<std::shared_ptr<Sprite>> FindSequence(const std::string& name) const;

    // A new sprite of the file that nobody else shares; 0 means no handle.
    std::uint32_t MakeHandleSprite(const std::string& fileName);
    std::shared_ptr<Sprite> FindHandleSprite(std::uint32_t handle) const;
    void RemoveHandleSprite(std::uint32_t handle);

    void RemoveNamedSprite(const std::string& name);
    // Drops every named sprite that only the cache still holds.
    void Purge();

    std::size_t NamedCount() const { return named_.size(); }

private:
    std::shared_ptr<platform::GraphicsDevice> device_;
    // Keyed by the full name: equal names share, different names never do.
    std::unordered_map<std::string, std::shared_ptr<Sprite>> named_;
    std::unordered_map<std::uint32_t, std::shared_ptr<Sprite>> handles_;
    std::unordered_map<std::string, std::vector<std::string>> sequences_;
    // The decoded pictures handle sprites are copied from, by file name.
    struct HandleSource {
        RgbaImage image;
        ImageInfo info;
    };
    std::unordered_map<std::string, HandleSource> handleSources_;
    std::uint32_t nextHandle_ = 1;
};

// The texture manager of row "Graphics Engine"; none outside its lifetime.
SpriteCache* GetSpriteCache();

}  // namespace zubo
