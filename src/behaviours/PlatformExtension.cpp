#include "behaviours/PlatformExtension.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "anim/Animation.h"
#include "anim/MotionModel.h"
#include "behaviours/PhysicsExtension.h"
#include "data/FileSystem.h"
#include "data/LuaDataFile.h"
#include "data/PathAliases.h"
#include "diagnostics/Log.h"
#include "graphics/CollisionMask.h"
#include "graphics/GameFiles.h"
#include "graphics/PixelEdit.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteCache.h"
#include "graphics/Texture.h"
#include "objects/Message.h"
#include "objects/MessageRouter.h"
#include "objects/Object.h"

namespace zubo {

namespace {

const char* NameOf(const Object* owner) { return owner ? owner->GetBlueprintName().c_str() : "platform"; }

}  // namespace

// A copy shares nothing of the picture: it makes its own when it reloads.
PlatformExtension::PlatformExtension(const PlatformExtension& other)
    : ObjectExtension(other), baseImage_(other.baseImage_) {}

PlatformExtension::~PlatformExtension() { DropPicture(); }

void PlatformExtension::DropPicture() {
    if (handle_ != 0)
        if (SpriteCache* cache = GetSpriteCache()) cache->RemoveHandleSprite(handle_);
    handle_ = 0;
    picture_.reset();
}

// Blueprints name the picture; objects take it on at once.
void PlatformExtension::ReadSettings(LuaDataFile& reader) {
    reader.GetString("base_image", baseImage_);
    if (GetOwner()) Reload();
}

std::unique_ptr<ObjectExtensionBase> PlatformExtension::Instantiate(Object* owner) const {
    auto copy = CopyExtension(*this, owner);
    if (owner && !baseImage_.empty()) copy->Reload();
    return copy;
}

void PlatformExtension::Update(float) {}

void PlatformExtension::Save(LuaDataFile& writer) {
    writer.NewTable("PlatformExtension");
    if (!writer.PushTable("PlatformExtension")) return;
    writer.SetString("base_image", baseImage_);
    writer.PopTable();
}

void PlatformExtension::Load(LuaDataFile& reader) {
    if (!reader.PushTable("PlatformExtension")) return;
    std::string path;
    bool found = reader.GetString("base_image", path);
    reader.PopTable();
    if (found) SetBaseImage(path);
}

void PlatformExtension::SetBaseImage(const std::string& path) {
    baseImage_ = path;
    Reload();
}

void PlatformExtension::CopyBaseImage(const PlatformExtension& other) {
    baseImage_ = other.baseImage_;
    Reload();
}

void PlatformExtension::Reload() {
    Object* owner = GetOwner();
    if (!owner) return;
    if (baseImage_.empty()) {
        Log::Warning("Platform %s has no base_image; it keeps the frame of its animation", NameOf(owner));
        return;
    }
    const std::string file = ResolveOrKeep(baseImage_);
    if (files::Locate(file).empty()) {
        Log::Warning("Platform %s: base image %s is missing; it keeps the frame of its animation", NameOf(owner),
                     baseImage_.c_str());
        return;
    }
    SpriteCache* cache = GetSpriteCache();
    anim::MotionModel* model = owner->GetMotionModel();
    anim::Motion* motion = model ? model->GetCurrentMotion() : nullptr;
    anim::Animation* animation = motion ? motion->CurrentAnimation() : nullptr;
    if (!cache || !animation) {
        Log::Warning("Platform %s cannot show %s: %s", NameOf(owner), baseImage_.c_str(),
                     cache ? "it has no current animation" : "there is no graphics engine");
        return;
    }
    DropPicture();
    handle_ = cache->MakeHandleSprite(baseImage_);
    picture_ = cache->FindHandleSprite(handle_);
    if (!picture_) return;
    if (picture_->SourceWidth() % kTileSize != 0 || picture_->SourceHeight() % kTileSize != 0)
        Log::Warning("Platform image %s is %ux%u, not a multiple of the %u-pixel tile; it is used as it is",
                     baseImage_.c_str(), picture_->SourceWidth(), picture_->SourceHeight(), kTileSize);
    AddNormalMap();
    animation->ReplaceCurrentSprite(picture_);
    model->BuildCollisionMasks();
    picture_->BuildCollisionMask();
    SurfaceChanged();
}

// The relief of the picture, when a twin "<name>_nm" of it exists (as a
// .png or in the picture's own format).
void PlatformExtension::AddNormalMap() {
    const std::string::size_type dot = baseImage_.find_last_of('.');
    const std::string::size_type slash = baseImage_.find_last_of("/:\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return;
    const std::string stem = baseImage_.substr(0, dot) + "_nm";
    for (const std::string& twin : {stem + baseImage_.substr(dot), stem + ".png"}) {
        std::string path = ResolveGraphicsPath(twin);
        if (path.empty()) path = twin;
        std::vector<std::uint8_t> bytes;
        if (files::Locate(path).empty() || !ReadGraphicsFile(path, bytes)) continue;
        picture_->AddNormalMapFromMemory(bytes.data(), bytes.size());
        return;
    }
}

void PlatformExtension::SurfaceChanged() {
    Object* owner = GetOwner();
    if (!owner) return;
    if (auto* physics = owner->Get<PhysicsExtension>()) physics->RebuildMask();
}

const CollisionMask* PlatformExtension::Mask() const { return picture_ ? picture_->GetCollisionMask() : nullptr; }

Vector2 PlatformExtension::Origin() const {
    const Object* owner = GetOwner();
    const Vector2 position = owner ? owner->GetPosition() : Vector2();
    return picture_ ? position - picture_->Pivot() : position;
}

void PlatformExtension::Crater(const Vector2& centre, float radius) {
    Object* owner = GetOwner();
    if (!owner) return;
    if (picture_ && picture_->GetTexture() && radius > 0.0f) {
        Texture* texture = picture_->GetTexture();
        const Vector2 local = centre - Origin();
        std::vector<std::uint32_t> pixels = texture->ReadPixels();
        ClearDiscPixels(pixels, texture->Width(), texture->Height(), local.x, local.y, radius, 0u);
        if (texture->WritePixels(pixels) < platform::kDeviceOk)
            Log::Warning("Platform %s: the cratered image could not be stored", NameOf(owner));
        picture_->DropCollisionMask();
        picture_->BuildCollisionMask();
        SurfaceChanged();
    }
    if (MessageRouter* router = GetMessageRouter())
        router->Post(SurfaceChangedMessage::Crater(owner, centre, radius));
}

// The mask's bits with the image's top-left corner at origin in the world,
// and the platform's y, which bounds the column heights.
class PlatformExtension::Pixels {
public:
    Pixels(const CollisionMask* mask, const Vector2& origin, float y)
        : mask_(mask),
          origin_(origin),
          width_(mask ? static_cast<float>(mask->Width()) : 0.0f),
          height_(mask ? static_cast<float>(mask->Height()) : 0.0f),
          // Column heights stop one pixel beyond half the mask's height
          // above and below the platform's y.
          top_(y - static_cast<float>(mask ? mask->Height() / 2 : 0) - 1.0f),
          bottom_(y + static_cast<float>(mask ? mask->Height() / 2 : 0) + 1.0f) {}

    bool Any() const { return mask_ != nullptr && width_ > 0.0f && height_ > 0.0f; }

    bool Solid(float x, float y) const {
        const float column = std::floor(x - origin_.x);
        const float row = std::floor(y - origin_.y);
        if (!(column >= 0.0f && row >= 0.0f && column < width_ && row < height_)) return false;
        return mask_->Get(static_cast<std::uint32_t>(column), static_cast<std::uint32_t>(row));
    }
    bool Solid(const Vector2& point) const { return Solid(point.x, point.y); }

    // Whether any point of the box spanned by a and b can lie on the mask:
    // a probe that passes wide of the picture finds nothing.
    bool Touches(const Vector2& a, const Vector2& b) const {
        const float left = std::min(a.x, b.x) - 1.0f, right = std::max(a.x, b.x) + 1.0f;
        const float top = std::min(a.y, b.y) - 1.0f, bottom = std::max(a.y, b.y) + 1.0f;
        return right >= origin_.x && left < origin_.x + width_ && bottom >= origin_.y && top < origin_.y + height_;
    }

    // Whether every point at least `reach` away from (x, y) sideways or
    // below it lies outside the mask: a downward search can stop there.
    bool BeyondBelow(float x, float y, float reach) const {
        return y + reach >= origin_.y + height_ && x - reach < origin_.x && x + reach >= origin_.x + width_;
    }

    // The height of the column at x seen from y: the first free y above a
    // solid start (or the top limit), else one above the first solid y
    // below it; kNoHeight when the column is empty below.
    float ColumnHeight(float x, float y) const {
        if (Solid(x, y)) {
            for (float h = y - 1.0f;; h -= 1.0f) {
                if (h <= top_) return top_;
                if (!Solid(x, h)) return h;
            }
        }
        for (float h = y + 1.0f; h < bottom_; h += 1.0f)
            if (Solid(x, h)) return h - 1.0f;
        return kNoHeight;
    }

private:
    const CollisionMask* mask_;
    Vector2 origin_;
    float width_;
    float height_;
    float top_;
    float bottom_;
};

PlatformExtension::Pixels PlatformExtension::Grid() const {
    const Object* owner = GetOwner();
    return Pixels(owner ? Mask() : nullptr, Origin(), owner ? owner->GetPosition().y : 0.0f);
}

bool PlatformExtension::RayProbe(const Vector2& start, const Vector2& end, Vector2& hit) const {
    const Pixels pixels = Grid();
    if (!pixels.Any()) return false;
    if (pixels.Solid(start)) {
        hit = start;
        return true;
    }
    if (!pixels.Touches(start, end)) return false;
    const float dx = end.x - start.x, dy = end.y - start.y;
    const bool alongX = std::fabs(dx) >= std::fabs(dy);
    const float length = alongX ? std::fabs(dx) : std::fabs(dy);
    const int steps = static_cast<int>(std::floor(length));
    if (steps <= 0) return false;
    const float major = (alongX ? dx : dy) >= 0 ? 1.0f : -1.0f;
    const float minorTotal = alongX ? dy : dx;
    // Bresenham: the minor coordinate moves one unit whenever the error
    // passes half a unit.
    const float slope = std::fabs(minorTotal) / length;
    const float minorSign = minorTotal >= 0 ? 1.0f : -1.0f;
    float error = 0.0f, minor = 0.0f;
    for (int i = 1; i <= steps; ++i) {
        error += slope;
        if (error >= 0.5f) {
            minor += minorSign;
            error -= 1.0f;
        }
        const Vector2 point = alongX ? Vector2(start.x + major * i, start.y + minor)
                                     : Vector2(start.x + minor, start.y + major * i);
        if (pixels.Solid(point)) {
            hit = point;
            return true;
        }
    }
    return false;
}

Vector2 PlatformExtension::Tangent(const Vector2& point, int columns) const {
    if (columns < 3) columns = 3;
    const Pixels pixels = Grid();
    const float first = point.x - static_cast<float>(columns / 2);
    const auto height = [&](int k) { return pixels.ColumnHeight(first + static_cast<float>(k), point.y); };
    // d sums h[j + 1] - h[j - 1] over the inner columns; each height is
    // measured once as the window slides.
    float before = height(0), at = height(1), d = 0.0f;
    for (int j = 1; j + 1 < columns; ++j) {
        const float after = height(j + 1);
        d += after - before;
        before = at;
        at = after;
    }
    Vector2 tangent(static_cast<float>(columns), d / 2.0f);
    const float length = std::sqrt(tangent.x * tangent.x + tangent.y * tangent.y);
    return Vector2(tangent.x / length, tangent.y / length);
}

Vector2 PlatformExtension::NearestSurfacePoint(const Vector2& point, const Vector2& reference) const {
    const Pixels pixels = Grid();
    if (!pixels.Any()) return point;
    Vector2 hit;
    if (RayProbe(point, reference, hit)) {
        // Buried: climb to the nearest free pixel above the hit and stand on
        // the solid pixel just below it.
        for (int n = 1; n <= kSearchLimit; ++n) {
            const float up = hit.y - static_cast<float>(n);
            if (!pixels.Solid(hit.x, up)) return Vector2(hit.x, up + 1.0f);
            for (int k = 1; k <= n; ++k) {
                if (!pixels.Solid(hit.x - k, up)) return Vector2(hit.x - k, up + 1.0f);
                if (!pixels.Solid(hit.x + k, up)) return Vector2(hit.x + k, up + 1.0f);
            }
            for (int j = n - 1; j >= 0; --j) {
                const float y = hit.y - static_cast<float>(j);
                if (!pixels.Solid(hit.x - n, y)) return Vector2(hit.x - n, y + 1.0f);
                if (!pixels.Solid(hit.x + n, y)) return Vector2(hit.x + n, y + 1.0f);
            }
        }
        return hit;
    }
    // Free: descend to the nearest solid pixel below.
    for (int n = 1; n <= kSearchLimit; ++n) {
        const float down = point.y + static_cast<float>(n);
        if (pixels.Solid(point.x, down)) return Vector2(point.x, down);
        for (int k = 1; k <= n; ++k) {
            if (pixels.Solid(point.x - k, down)) return Vector2(point.x - k, down);
            if (pixels.Solid(point.x + k, down)) return Vector2(point.x + k, down);
        }
        for (int j = 0; j < n; ++j) {
            const float y = point.y + static_cast<float>(j);
            if (pixels.Solid(point.x - n, y)) return Vector2(point.x - n, y);
        }
        for (int j = 0; j < n; ++j) {
            const float y = point.y + static_cast<float>(j);
            if (pixels.Solid(point.x + n, y)) return Vector2(point.x + n, y);
        }
        // Everything farther lies off the picture: nothing below.
        if (pixels.BeyondBelow(point.x, point.y, static_cast<float>(n))) break;
    }
    return point;
}

}  // namespace zubo
