/*
 * Keeps the game's sprites in four tables. Named sprites are shared by name or key, and the first
 * request loads them. Sequences store only the keys of named sprites and are resolved against the
 * named table on each lookup. Handle sprites are unshared, pixel-keeping copies looked up by a
 * number; each file's decoded picture is kept in handleSources_ so that later copies skip reading
 * and decoding. Purge and RemoveNamedSprite affect only the named table.
 */
#include "graphics/SpriteCache.h"

#include "graphics/GraphicsEngine.h"

namespace zubo {

// Both tables start with 100 buckets.
SpriteCache::SpriteCache(std::shared_ptr<platform::GraphicsDevice> device)
    : device_(std::move(device)), named_(100), handles_(100) {}

std::shared_ptr<Sprite> SpriteCache::LoadSprite(const std::string& name) {
    auto it = named_.find(name);
    // The first load wins: a name whose file failed keeps serving the default image it fell back
    // to.
    if (it != named_.end()) return it->second;
    auto sprite = std::make_shared<Sprite>(device_);
    sprite->LoadFromFile(name);
    named_[name] = sprite;
    return sprite;
}

std::shared_ptr<Sprite> SpriteCache::MakeSprite(const std::string& key, const std::uint8_t* image,
                                                std::size_t imageSize,
                                                const std::uint8_t* normalMap,
                                                std::size_t normalMapSize) {
    auto it = named_.find(key);
    // On a cache hit the given bytes are ignored, even if they differ from the ones first used for
    // this key.
    if (it != named_.end()) return it->second;
    auto sprite = std::make_shared<Sprite>(device_);
    sprite->MakeFromMemory(image, imageSize);
    if (normalMap) sprite->AddNormalMapFromMemory(normalMap, normalMapSize);
    named_[key] = sprite;
    return sprite;
}

std::shared_ptr<Sprite> SpriteCache::Find(const std::string& key) const {
    auto it = named_.find(key);
    return it == named_.end() ? nullptr : it->second;
}

void SpriteCache::RememberSequence(const std::string& name, std::vector<std::string> keys) {
    sequences_[name] = std::move(keys);
}

std::vector<std::shared_ptr<Sprite>> SpriteCache::FindSequence(const std::string& name) const {
    std::vector<std::shared_ptr<Sprite>> sprites;
    auto sequence = sequences_.find(name);
    if (sequence == sequences_.end()) return sprites;
    sprites.reserve(sequence->second.size());
    for (const std::string& key : sequence->second) {
        auto it = named_.find(key);
        // All or nothing: one missing frame makes the whole sequence come back empty, so the
        // caller reads the frames again.
        if (it == named_.end()) return {};
        sprites.push_back(it->second);
    }
    return sprites;
}

std::uint32_t SpriteCache::MakeHandleSprite(const std::string& fileName) {
    auto sprite = std::make_shared<Sprite>(device_, true);
    // Every copy of a file is made from the one decoded picture.
    auto source = handleSources_.find(fileName);
    if (source == handleSources_.end()) {
        HandleSource decoded;
        // A picture that does not decode is not cached, and LoadFromFile below logs the failure
        // and falls back to the default image.
        if (DecodePictureFile(fileName, decoded.image, decoded.info))
            source = handleSources_.emplace(fileName, std::move(decoded)).first;
    }
    if (source != handleSources_.end())
        sprite->MakeFromImage(source->second.image, source->second.info);
    else
        sprite->LoadFromFile(fileName);
    const std::uint32_t handle = nextHandle_++;
    // Handle 0 means no handle, so the counter skips it when it wraps.
    if (nextHandle_ == 0) nextHandle_ = 1;
    handles_[handle] = sprite;
    return handle;
}

std::shared_ptr<Sprite> SpriteCache::FindHandleSprite(std::uint32_t handle) const {
    auto it = handles_.find(handle);
    return it == handles_.end() ? nullptr : it->second;
}

void SpriteCache::RemoveHandleSprite(std::uint32_t handle) {
    if (handle != 0) handles_.erase(handle);
}

void SpriteCache::RemoveNamedSprite(const std::string& name) {
    named_.erase(name);
}

void SpriteCache::Purge() {
    for (auto it = named_.begin(); it != named_.end();) {
        // A use count of 1 means only this table still holds the sprite.
        if (it->second.use_count() == 1)
            it = named_.erase(it);
        else
            ++it;
    }
}

// Null when no graphics engine exists.
SpriteCache* GetSpriteCache() {
    GraphicsEngine* engine = GetGraphicsEngine();
    return engine ? engine->GetSpriteCache() : nullptr;
}

}  // namespace zubo
