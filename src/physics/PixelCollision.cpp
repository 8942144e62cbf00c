/*
 * Defers turning a mask until something reads it. BuildMaskWhenRead copies the frame's bits and
 * records the size and offset, MaskSize answers from that record, and TurnPending, called by the
 * Mask readers, builds the mask from the copy.
 */
#include "physics/PixelCollision.h"

namespace zubo {

void PixelCollision::BuildMaskWhenRead(const MaskFrame& frame, Vector2 facing, bool flipped) {
    if (!KeepsTurnsOf(frame.source)) {
        // No source, or one so large that copying it costs what turning does.
        SetOffset(BuildMask(frame, facing, flipped, EnsureMask()));
        return;
    }
    const TurnedShape shape = TurnedShapeOf(frame, facing, flipped);
    pending_.words.assign(frame.source.words, frame.source.words + SourceWords(frame.source));
    pending_.frame = frame;
    // Points the stored frame at the copy, so the later turn no longer depends on the caller's
    // bits.
    pending_.frame.source.words = pending_.words.data();
    pending_.identity = frame.source.words;
    pending_.facing = facing;
    pending_.flipped = flipped;
    pending_.width = shape.width;
    pending_.height = shape.height;
    pending_.due = true;
    SetOffset(shape.offset);
}

bool PixelCollision::MaskSize(std::uint32_t& width, std::uint32_t& height) const {
    if (pending_.due) {
        width = pending_.width;
        height = pending_.height;
        return true;
    }
    if (!mask_) return false;
    width = mask_->Width();
    height = mask_->Height();
    return true;
}

void PixelCollision::TurnPending() const {
    // Cleared before building, so each request is turned at most once.
    pending_.due = false;
    if (!mask_) mask_ = std::make_unique<Bitmask>();
    BuildMask(pending_.frame, pending_.facing, pending_.flipped, *mask_, pending_.identity, rows_);
}

}  // namespace zubo
