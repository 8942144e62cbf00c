#pragma once
// Animation frames are sprites shared through the sprite cache.

#include <memory>

namespace zubo {
class Sprite;

namespace anim {

using FrameRef = std::shared_ptr<Sprite>;

// The sprite loaded for an empty file name: the game's default image.
FrameRef DefaultFrame();
// Builds the frame's pixel-collision mask once (nothing for no frame).
void BuildFrameMask(const FrameRef& frame);

}  // namespace anim
}  // namespace zubo
