#include "world/GamePart.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <utility>

#include "data/PathAliases.h"
#include "diagnostics/Log.h"
#include "graphics/GraphicsEngine.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteCache.h"
#include "objects/Blueprint.h"
#include "objects/Object.h"
#include "objects/ObjectManager.h"
#include "sound/SoundInterface.h"
#include "world/World.h"

namespace zubo {
namespace {

std::string FirstSong() {
    SoundInterface* sound = GetSoundInterface();
    return sound ? sound->FirstSongName() : std::string();
}

const std::string kPictureFolder = "DATA:Background\\";


}  // namespace

float WrapTextureOffset(float offset) {
    if (!std::isfinite(offset)) return 0.0f;
    // Far out values come back in one step; the loops then only fix the
    // last unit.
    if (offset > 2.0f || offset < -1.0f) offset -= std::floor(offset);
    while (offset > 1.0f) offset -= 1.0f;
    while (offset < 0.0f) offset += 1.0f;
    return offset;
}

GamePart::GamePart(PartKind kind, const std::string& screenFile, ObjectManager& objects)
    : kind_(kind), manager_(objects), objects_(objects) {
    screen_.Load(screenFile);
    defaultBackground_ = screen_.GetString("background", "a.tga");
    defaultForeground_ = screen_.GetString("foreground", "b.tga");
    backgroundPicture_ = defaultBackground_;
    foregroundPicture_ = defaultForeground_;
    float x = 0.0f, y = 0.0f;
    if (screen_.GetPair("worldspace_topleft", x, y)) worldTopLeft_ = Vector2(x, y);
    x = y = 0.0f;
    if (screen_.GetPair("worldspace_bottomright", x, y)) worldBottomRight_ = Vector2(x, y);
    ResetMusicSettings();
}

GamePart::~GamePart() {
    if (CurrentLevel() == this) SetCurrentLevel(nullptr);
    objects_.Clear();
    emotions_.reset();
}

void GamePart::ResetMusicSettings() {
    musicSetting_ = ambientSetting_ = FirstSong();
    // Without songs there is nothing to put in the playlist.
    if (!musicSetting_.empty()) musicList_.push_back(musicSetting_);
}

void GamePart::ClearLevel() {
    lastTooltipObject_ = 0;
    // The mood bodies are kept out of the list's deletion; the emotion
    // manager deletes them.
    objects_.Clear();
    emotions_.reset();
    ResetMusicSettings();
    backgroundPicture_ = defaultBackground_;
    foregroundPicture_ = defaultForeground_;
    backgroundImages_.clear();
    foregroundImages_.clear();
    hint_.clear();
    goal_.clear();
}

void GamePart::TickUpdate(float step) { screen_.Update(step); }

void GamePart::FrameUpdate() {
    SoundInterface* sound = GetSoundInterface();
    if (sound && sound->IsMusicFinished()) {
        ShuffleMusic();
        if (!musicList_.empty()) {
            sound->PlayMusic(musicList_.front(), false);
            sound->ResumeMusic();
        }
    }
    objects_.Flush();
    FrameHook();
}

void GamePart::OfferInput(const RawInputEvent& event) {
    if (!screen_.HandleEvent(event)) HandleInput(event);
}

void GamePart::StartMusic(bool shuffled) {
    SoundInterface* sound = GetSoundInterface();
    if (!sound || musicList_.empty()) return;
    // A song of this list that is still playing goes on: a level loaded again,
    // or the next level with the same music, does not start it over.
    const std::string playing = sound->SongPlaying();
    if (playing.empty() || std::find(musicList_.begin(), musicList_.end(), playing) == musicList_.end()) {
        if (shuffled) ShuffleMusic();
        sound->PlayMusic(musicList_.front(), false);
    }
    sound->ResumeMusic();
}

void GamePart::ShuffleMusic() {
    // A generator of its own: when a song ends depends on the clock, and the
    // C library's generator that the physics and the motions draw from must
    // give a run the same numbers whatever the music does.
    static std::minstd_rand playlistOrder(DrawRandomSeed());
    for (std::size_t i = 1; i < musicList_.size(); ++i)
        std::swap(musicList_[i], musicList_[playlistOrder() % (i + 1)]);
}

ScrollingImage GamePart::MakeImage(const std::string& image, const Vector2& placement, const Vector2& direction,
                                   float speed, std::uint32_t colour) {
    ScrollingImage entry;
    if (SpriteCache* cache = GetSpriteCache()) entry.image = cache->LoadSprite(image);
    entry.placement = placement;
    entry.direction = direction;
    entry.speed = speed;
    entry.colour = colour;
    return entry;
}

namespace {

// A picture named by scripts: a file of the game's data ("DATA:" and a path
// below it) or a plain name, never a path that climbs out or starts at the root.
bool PictureName(const std::string& image) {
    const bool data = image.size() >= 5 && (image.compare(0, 5, "DATA:") == 0 || image.compare(0, 5, "data:") == 0);
    return CheckDataName(data ? image.substr(5) : image, "picture");
}

}  // namespace

void GamePart::AddBackgroundImage(const std::string& image, const Vector2& placement, const Vector2& direction,
                                  float speed, std::uint32_t colour) {
    if (!PictureName(image)) return;
    backgroundImages_.push_back(MakeImage(image, placement, direction, speed, colour));
}

void GamePart::AddForegroundImage(const std::string& image, const Vector2& placement, const Vector2& direction,
                                  float speed, std::uint32_t colour) {
    if (!PictureName(image)) return;
    foregroundImages_.push_back(MakeImage(image, placement, direction, speed, colour));
}

void GamePart::ScrollImages(float step) {
    for (auto* list : {&backgroundImages_, &foregroundImages_}) {
        for (ScrollingImage& entry : *list) {
            entry.u = WrapTextureOffset(entry.u - step * entry.speed * entry.direction.x);
            entry.v = WrapTextureOffset(entry.v - step * entry.speed * entry.direction.y);
        }
    }
}

void GamePart::DrawPicture(GraphicsEngine& engine, const std::string& name) {
    SpriteCache* cache = engine.GetSpriteCache();
    if (!cache || name.empty()) return;
    std::shared_ptr<Sprite> picture = cache->LoadSprite(kPictureFolder + name);
    if (picture) engine.DrawImage(picture.get(), Vector2(0.0f, 0.0f), Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f), 0xFFFFFFFF);
}

void GamePart::DrawBackground(GraphicsEngine& engine) {
    DrawPicture(engine, backgroundPicture_);
    for (const ScrollingImage& entry : backgroundImages_)
        if (entry.image)
            engine.DrawImage(entry.image.get(), entry.placement, Vector2(entry.u, entry.v),
                             Vector2(entry.u + 1.0f, entry.v + 1.0f), entry.colour);
}

void GamePart::DrawForeground(GraphicsEngine& engine) {
    for (const ScrollingImage& entry : foregroundImages_)
        if (entry.image)
            engine.DrawImage(entry.image.get(), entry.placement, Vector2(entry.u, entry.v),
                             Vector2(entry.u + 1.0f, entry.v + 1.0f), entry.colour);
    DrawPicture(engine, foregroundPicture_);
}

const std::vector<Object*>& GamePart::ObjectsInPlayWith(int extensionType) const {
    ObjectsOfKind& kind = objectsOfKind_[extensionType];
    if (kind.generation != objects_.Generation()) {
        kind.objects.clear();
        for (Object* object : objects_.GetObjects())
            if (object && object->GetExtension(extensionType)) kind.objects.push_back(object);
        kind.generation = objects_.Generation();
    }
    return kind.objects;
}

void GamePart::SetEmotionManager(std::unique_ptr<EmotionManager> emotions) { emotions_ = std::move(emotions); }

void GamePart::CopyPresentation(const GamePart& other) {
    backgroundPicture_ = other.backgroundPicture_;
    foregroundPicture_ = other.foregroundPicture_;
    musicList_ = other.musicList_;
    musicSetting_ = other.musicSetting_;
    ambientSetting_ = other.ambientSetting_;
    hint_ = other.hint_;
    goal_ = other.goal_;
}

bool GamePart::PointOnInterface(const Vector2& point) const {
    if (screen_.WidgetAt(point)) return true;
    for (const auto& widget : screen_.Widgets()) {
        if (widget->Hidden()) continue;
        const Vector2 at = widget->AbsolutePosition();
        if (point.x >= at.x && point.y >= at.y && point.x < at.x + widget->Width() && point.y < at.y + widget->Height())
            return true;
    }
    return false;
}

void GamePart::UpdateObjectTooltip(const Vector2& pointer) {
    if (screen_.ShowsModalDialog()) {
        screen_.HideObjectTooltip();
        return;
    }
    // The interface lies over the level: a pointer on a panel never names the
    // ground behind it (the panel's own items show their own tooltips).
    Object* object = PointOnInterface(pointer) ? nullptr : objects_.ObjectAt(pointer);
    if (object) {
        const auto id = static_cast<std::uint32_t>(object->Id());
        if (id == lastTooltipObject_) return;
        lastTooltipObject_ = id;
        const Blueprint& blueprint = object->GetBlueprint();
        screen_.ShowObjectTooltip(pointer, blueprint.helpTextHeader, blueprint.helpText);
        lastTooltipSerial_ = screen_.TooltipSerial();
    } else if (lastTooltipObject_ != 0) {
        lastTooltipObject_ = 0;
        if (screen_.TooltipSerial() == lastTooltipSerial_) screen_.HideObjectTooltip();
    }
}

}  // namespace zubo
