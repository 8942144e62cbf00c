#include "behaviours/WalkableExtension.h"

#include <algorithm>
#include <cmath>

#include "graphics/Sprite.h"
#include "objects/Object.h"

namespace zubo {
namespace {

// Turns v as the facing turns (1, 0).
Vector2 TurnBy(const Vector2& facing, const Vector2& v) {
    return Vector2(v.x * facing.x - v.y * facing.y, v.x * facing.y + v.y * facing.x);
}

// The outline's height under x, between its points; false outside it.
bool HeightAt(const std::vector<Vector2>& outline, float x, float& y) {
    if (outline.empty() || x < outline.front().x || x > outline.back().x) return false;
    auto it = std::lower_bound(outline.begin(), outline.end(), x,
                               [](const Vector2& p, float value) { return p.x < value; });
    if (it == outline.begin()) {
        y = it->y;
        return true;
    }
    const Vector2& right = *it;
    const Vector2& left = *(it - 1);
    const float span = right.x - left.x;
    y = span > 0.0f ? left.y + (right.y - left.y) * (x - left.x) / span : right.y;
    return true;
}

}  // namespace

void WalkableExtension::ReadSettings(LuaDataFile&) {}

std::unique_ptr<ObjectExtensionBase> WalkableExtension::Instantiate(Object* owner) const {
    auto copy = CopyExtension(*this, owner);
    if (owner) {
        const Sprite* frame = owner->CurrentFrame();
        const Vector2 h = frame ? frame->Pivot() : Vector2();
        const Vector2 p = owner->GetPosition();
        copy->cornerA_ = Vector2(p.x - h.x, p.y - h.y);
        copy->cornerB_ = Vector2(p.x - h.x, p.y + h.y);
    }
    return copy;
}

void WalkableExtension::Recompute() {
    Object* owner = GetOwner();
    if (!owner) return;
    const Vector2 facing = owner->GetFacing();
    direction_ = facing.x > 0.0f ? facing : -facing;
    start_ = owner->GetPosition() + TurnBy(facing, facing.x > 0.0f ? cornerA_ : cornerB_);
    numTiles_ = owner->NumTiles();
    end_ = start_ + facing * (static_cast<float>(numTiles_) * owner->Width());
}

void WalkableExtension::Update(float) { Recompute(); }

void WalkableExtension::IdleUpdate(float) { Recompute(); }

void WalkableExtension::Save(LuaDataFile&) {}

void WalkableExtension::Load(LuaDataFile&) {}

void WalkableExtension::SetOutline(std::vector<Vector2> outline) {
    // Walkers walk on top: of every column keep the highest point (least y).
    std::sort(outline.begin(), outline.end(), [](const Vector2& a, const Vector2& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    outline.erase(std::unique(outline.begin(), outline.end(),
                              [](const Vector2& a, const Vector2& b) { return a.x == b.x; }),
                  outline.end());
    outline_ = std::move(outline);
}

std::size_t WalkableExtension::NearestIndex(const Vector2& point) const {
    // The outline is ordered by x, one point a column: start at the column
    // of the point and widen until no column can be nearer. Ties go to the
    // leftmost point, as a scan from the left would give.
    const auto at = std::lower_bound(outline_.begin(), outline_.end(), point.x,
                                     [](const Vector2& p, float x) { return p.x < x; });
    const std::size_t start = std::min<std::size_t>(at - outline_.begin(), outline_.size() - 1);
    std::size_t best = start;
    float bestDistance = (outline_[start] - point).LengthSqr();
    const auto consider = [&](std::size_t i) {
        const float dx = outline_[i].x - point.x;
        if (dx * dx > bestDistance) return false;
        const float d = (outline_[i] - point).LengthSqr();
        if (d < bestDistance || (d == bestDistance && i < best)) {
            bestDistance = d;
            best = i;
        }
        return true;
    };
    for (std::size_t i = start; i-- > 0;)
        if (!consider(i)) break;
    for (std::size_t i = start + 1; i < outline_.size(); ++i)
        if (!consider(i)) break;
    return best;
}

Vector2 WalkableExtension::NearestSurfacePoint(const Vector2& point) const {
    if (outline_.empty()) return point;
    return outline_[NearestIndex(point)];
}

Vector2 WalkableExtension::TangentAt(const Vector2& point, int columns) const {
    if (outline_.size() < 2) return Vector2(1.0f, 0.0f);
    const std::size_t centre = NearestIndex(point);
    const std::size_t half = static_cast<std::size_t>(std::max(columns, 1) / 2);
    const std::size_t first = centre > half ? centre - half : 0;
    const std::size_t last = std::min(outline_.size() - 1, centre + half);
    Vector2 tangent = outline_[last] - outline_[first];
    if (tangent.LengthSqr() <= 0.0f) return Vector2(1.0f, 0.0f);
    return tangent.Normalize();
}

bool WalkableExtension::RayHit(const Vector2& start, const Vector2& probe, Vector2& hit) const {
    const float length = probe.Length();
    if (outline_.empty() || !(length > 0.0f)) return false;
    const int samples = static_cast<int>(std::ceil(length)) + 1;
    for (int i = 0; i <= samples; ++i) {
        const Vector2 p = start + probe * (static_cast<float>(i) / static_cast<float>(samples));
        float height = 0.0f;
        if (HeightAt(outline_, p.x, height) && p.y >= height) {
            hit = Vector2(p.x, height);
            return true;
        }
    }
    return false;
}

}  // namespace zubo
