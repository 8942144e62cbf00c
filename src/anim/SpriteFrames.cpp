// Animation frames come from the sprite cache of the graphics engine.

#include "anim/AnimationLoader.h"
#include "anim/Frame.h"
#include "graphics/SpriteCache.h"

namespace zubo {
namespace anim {

// While no sprite cache exists, the functions here that return a FrameRef give an empty one.
FrameRef DefaultFrame() {
    SpriteCache* cache = GetSpriteCache();
    return cache ? cache->LoadSprite("") : FrameRef();
}

void BuildFrameMask(const FrameRef& frame) {
    // An empty FrameRef is skipped, so the result of a failed lookup can be passed in.
    if (frame) frame->BuildCollisionMask();
}

FrameRef FindFrame(const std::string& key) {
    SpriteCache* cache = GetSpriteCache();
    return cache ? cache->Find(key) : FrameRef();
}

FrameRef MakeFrame(const std::string& key, const std::string& image, const std::string* normalMap) {
    SpriteCache* cache = GetSpriteCache();
    if (!cache) return FrameRef();
    // The image and the optional normal map go to the cache as byte pointers with their lengths;
    // without a normal map it gets null and size 0.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(image.data());
    const auto* normals = normalMap ? reinterpret_cast<const std::uint8_t*>(normalMap->data()) : nullptr;
    return cache->MakeSprite(key, bytes, image.size(), normals, normalMap ? normalMap->size() : 0);
}

}  // namespace anim
}  // namespace zubo
