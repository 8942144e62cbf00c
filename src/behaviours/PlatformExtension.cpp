#include "behaviours/PlatformExtension.h"

#include <cmath>
#include <cstdlib>

#include "anim/Animation.h"
#include "anim/MotionModel.h"
#include "behaviours/PhysicsExtension.h"
#include "behaviours/WalkableExtension.h"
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

// While an object is being built its walkable surface does not exist yet:
// the outline goes to it at the first update.
// A platform that was moved takes its outline along.
void PlatformExtension::Update(float) { KeepOutline(); }

void PlatformExtension::IdleUpdate(float) { KeepOutline(); }

void PlatformExtension::KeepOutline() {
    const Object* owner = GetOwner();
    if (!owner) return;
    const Vector2 position = owner->GetPosition();
    if (picture_ && (position.x != outlineAt_.x || position.y != outlineAt_.y)) {
        ComputeOutline();
        outlineDue_ = true;
    }
    if (outlineDue_) ShareOutline();
}

void PlatformExtension::ShareOutline() {
    Object* owner = GetOwner();
    auto* walkable = owner ? owner->Get<WalkableExtension>() : nullptr;
    outlineDue_ = walkable == nullptr;
    if (walkable) walkable->SetOutline(outline_);
}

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

void PlatformExtension::ComputeOutline() {
    outline_.clear();
    const Object* owner = GetOwner();
    outlineAt_ = owner ? owner->GetPosition() : Vector2();
    const CollisionMask* mask = Mask();
    if (!mask) return;
    const Vector2 origin = Origin();
    const std::int64_t w = mask->Width(), h = mask->Height();
    auto solid = [&](std::int64_t x, std::int64_t y) {
        return x >= 0 && y >= 0 && x < w && y < h &&
               mask->Get(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
    };
    for (std::int64_t y = 0; y < h; ++y)
        for (std::int64_t x = 0; x < w; ++x)
            if (solid(x, y) && (!solid(x - 1, y) || !solid(x + 1, y) || !solid(x, y - 1) || !solid(x, y + 1)))
                outline_.push_back(origin + Vector2(static_cast<float>(x), static_cast<float>(y)));
}

void PlatformExtension::SurfaceChanged() {
    ComputeOutline();
    Object* owner = GetOwner();
    if (!owner) return;
    ShareOutline();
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

bool PlatformExtension::Solid(const Vector2& point) const {
    const CollisionMask* mask = Mask();
    if (!mask) return false;
    const Vector2 local = point - Origin();
    const double x = std::floor(local.x), y = std::floor(local.y);
    if (x < 0 || y < 0 || x >= mask->Width() || y >= mask->Height()) return false;
    return mask->Get(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
}

bool PlatformExtension::RayProbe(const Vector2& start, const Vector2& end, Vector2& hit) const {
    if (Solid(start)) {
        hit = start;
        return true;
    }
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
        if (Solid(point)) {
            hit = point;
            return true;
        }
    }
    return false;
}

float PlatformExtension::ColumnHeight(float x, float y) const {
    const CollisionMask* mask = Mask();
    const Object* owner = GetOwner();
    if (!mask || !owner) return kNoHeight;
    const float top = owner->GetPosition().y - static_cast<float>(mask->Height() / 2) - 1.0f;
    const float bottom = owner->GetPosition().y + static_cast<float>(mask->Height() / 2) + 1.0f;
    if (Solid(Vector2(x, y))) {
        for (float h = y - 1.0f;; h -= 1.0f) {
            if (h <= top) return top;
            if (!Solid(Vector2(x, h))) return h;
        }
    }
    for (float h = y + 1.0f; h < bottom; h += 1.0f)
        if (Solid(Vector2(x, h))) return h - 1.0f;
    return kNoHeight;
}

Vector2 PlatformExtension::Tangent(const Vector2& point, int columns) const {
    if (columns < 3) columns = 3;
    std::vector<float> heights(static_cast<std::size_t>(columns));
    for (int k = 0; k < columns; ++k)
        heights[k] = ColumnHeight(point.x - static_cast<float>(columns / 2) + static_cast<float>(k), point.y);
    float d = 0.0f;
    for (int j = 1; j + 1 < columns; ++j) d += heights[j + 1] - heights[j - 1];
    Vector2 tangent(static_cast<float>(columns), d / 2.0f);
    const float length = std::sqrt(tangent.x * tangent.x + tangent.y * tangent.y);
    return Vector2(tangent.x / length, tangent.y / length);
}

Vector2 PlatformExtension::NearestSurfacePoint(const Vector2& point, const Vector2& reference) const {
    Vector2 hit;
    if (RayProbe(point, reference, hit)) {
        // Buried: climb to the nearest free pixel above the hit and stand on
        // the solid pixel just below it.
        for (int n = 1; n <= kSearchLimit; ++n) {
            const float up = hit.y - static_cast<float>(n);
            if (!Solid(Vector2(hit.x, up))) return Vector2(hit.x, up + 1.0f);
            for (int k = 1; k <= n; ++k) {
                if (!Solid(Vector2(hit.x - k, up))) return Vector2(hit.x - k, up + 1.0f);
                if (!Solid(Vector2(hit.x + k, up))) return Vector2(hit.x + k, up + 1.0f);
            }
            for (int j = n - 1; j >= 0; --j) {
                const float y = hit.y - static_cast<float>(j);
                if (!Solid(Vector2(hit.x - n, y))) return Vector2(hit.x - n, y + 1.0f);
                if (!Solid(Vector2(hit.x + n, y))) return Vector2(hit.x + n, y + 1.0f);
            }
        }
        return hit;
    }
    // Free: descend to the nearest solid pixel below.
    for (int n = 1; n <= kSearchLimit; ++n) {
        const float down = point.y + static_cast<float>(n);
        if (Solid(Vector2(point.x, down))) return Vector2(point.x, down);
        for (int k = 1; k <= n; ++k) {
            if (Solid(Vector2(point.x - k, down))) return Vector2(point.x - k, down);
            if (Solid(Vector2(point.x + k, down))) return Vector2(point.x + k, down);
        }
        for (int j = 0; j < n; ++j) {
            const float y = point.y + static_cast<float>(j);
            if (Solid(Vector2(point.x - n, y))) return Vector2(point.x - n, y);
        }
        for (int j = 0; j < n; ++j) {
            const float y = point.y + static_cast<float>(j);
            if (Solid(Vector2(point.x + n, y))) return Vector2(point.x + n, y);
        }
    }
    return point;
}

}  // namespace zubo
