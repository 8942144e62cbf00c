#pragma once
// A game mode: the main menu, the player's building mode, the level editor
// or a simulation run. Each owns one screen, the objects of its level, the
// level's pictures and scrolling images, the main character's moods and a
// playlist. The World keeps the modes and drives the current one.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "behaviours/EmotionManager.h"
#include "behaviours/LevelContext.h"
#include "core/Colour.h"
#include "core/Vector2.h"
#include "gui/Screen.h"
#include "objects/ObjectList.h"

namespace zubo {

class GraphicsEngine;
class ObjectManager;
class Sprite;
struct RawInputEvent;

enum class PartKind : std::int32_t { MainMenu = 0, Simulator = 1, LevelEditor = 2, Builder = 3 };

// One scrolling background or foreground image.
struct ScrollingImage {
    std::shared_ptr<Sprite> image;
    Vector2 placement;
    Vector2 direction;
    float speed = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
    std::uint32_t colour = 0xFFFFFFFF;
};

// Brings a texture offset back into [0, 1]; exactly 0 and 1 stay.
float WrapTextureOffset(float offset);

class GamePart : public LevelContext {
public:
    // Loads the screen file and reads its pictures and world-space corners.
    GamePart(PartKind kind, const std::string& screenFile, ObjectManager& objects);
    // Frees the level's objects and the moods.
    ~GamePart() override;
    GamePart(const GamePart&) = delete;
    GamePart& operator=(const GamePart&) = delete;

    PartKind Kind() const { return kind_; }

    // The mode's operations, in the order the World calls them.
    virtual void ClearLevel();
    virtual void TickUpdate(float step);
    virtual void Enter() {}
    virtual void Leave() {}
    // Extra drawing after the objects of a layer (0 background, 1 foreground).
    virtual void DrawExtras(GraphicsEngine& engine, int layer) = 0;
    // The end of each per-frame update.
    virtual void FrameHook() = 0;
    // An input event that the screen did not take.
    virtual void HandleInput(const RawInputEvent& event) = 0;

    // Once per frame: music rotation, the object list's pending changes, the
    // mode's hook.
    void FrameUpdate();
    // The screen first, then the mode.
    virtual void OfferInput(const RawInputEvent& event);

    // Music.
    // Plays the playlist's first song (shuffled first if asked), unless one
    // of its songs is playing already.
    void StartMusic(bool shuffled = false);
    void ShuffleMusic();
    std::vector<std::string>& MusicList() { return musicList_; }
    const std::string& MusicSetting() const { return musicSetting_; }
    const std::string& AmbientSetting() const { return ambientSetting_; }

    // Pictures under "DATA:Background\" and scrolling images.
    void SetBackgroundPicture(const std::string& name) { backgroundPicture_ = name; }
    void SetForegroundPicture(const std::string& name) { foregroundPicture_ = name; }
    const std::string& BackgroundPicture() const { return backgroundPicture_; }
    const std::string& ForegroundPicture() const { return foregroundPicture_; }

    // One or two sentences for a stuck player, kept with the level's
    // properties ("Hint"); empty when the level has none.
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint) { hint_ = hint; }
    // The level's goal in one sentence ("Goal"), shown when a player opens it.
    const std::string& Goal() const { return goal_; }
    void SetGoal(const std::string& goal) { goal_ = goal; }
    void AddBackgroundImage(const std::string& image, const Vector2& placement, const Vector2& direction,
                            float speed, std::uint32_t colour);
    void AddForegroundImage(const std::string& image, const Vector2& placement, const Vector2& direction,
                            float speed, std::uint32_t colour);
    const std::vector<ScrollingImage>& BackgroundImages() const { return backgroundImages_; }
    const std::vector<ScrollingImage>& ForegroundImages() const { return foregroundImages_; }
    // Each simulation tick of a run.
    void ScrollImages(float step);
    void DrawBackground(GraphicsEngine& engine);
    void DrawForeground(GraphicsEngine& engine);

    // The level's objects and moods.
    ObjectList& Objects() { return objects_; }
    const ObjectList& Objects() const { return objects_; }
    ObjectManager& Manager() { return manager_; }
    void SetEmotionManager(std::unique_ptr<EmotionManager> emotions);
    // Moves the pictures and the playlist of another mode into this one (a
    // run takes them from the building mode).
    void CopyPresentation(const GamePart& other);

    Screen& GetScreen() { return screen_; }
    Vector2 WorldTopLeft() const { return worldTopLeft_; }
    Vector2 WorldBottomRight() const { return worldBottomRight_; }

    bool Loading() const { return loading_; }
    void SetLoading(bool loading) { loading_ = loading; }

    // The building modes call this each frame.
    void UpdateObjectTooltip(const Vector2& pointer);
    // Whether the point lies on the interface (a button, a panel, even a
    // picture that takes no clicks) rather than on the level behind it.
    bool PointOnInterface(const Vector2& point) const;
    std::uint32_t LastTooltipObject() const { return lastTooltipObject_; }

    // LevelContext.
    const std::vector<Object*>& ObjectsInPlay() const override { return objects_.GetObjects(); }
    const std::vector<Object*>& ObjectsInPlayWith(int extensionType) const override;
    EmotionManager* Emotions() override { return emotions_.get(); }
    bool IsSimulating() const override { return kind_ == PartKind::Simulator; }
    void AddToPlay(Object* object) override { objects_.AddObject(object); }
    void RemoveFromPlay(Object* object) override { objects_.RemoveObject(object); }

protected:
    // Both music settings become the first song, which joins the playlist.
    void ResetMusicSettings();

private:
    ScrollingImage MakeImage(const std::string& image, const Vector2& placement, const Vector2& direction,
                             float speed, std::uint32_t colour);
    void DrawPicture(GraphicsEngine& engine, const std::string& name);

    PartKind kind_;
    ObjectManager& manager_;
    ObjectList objects_;
    // The objects of objects_ with an extension of a kind, as of a
    // generation of the list (an object's extensions are made with it and
    // never change). A map: the lists stay where they are as kinds join.
    struct ObjectsOfKind {
        std::vector<Object*> objects;
        std::uint64_t generation = ~std::uint64_t{0};
    };
    mutable std::map<int, ObjectsOfKind> objectsOfKind_;
    Screen screen_;
    std::unique_ptr<EmotionManager> emotions_;
    std::string ambientSetting_;
    std::string musicSetting_;
    std::vector<std::string> musicList_;
    std::vector<ScrollingImage> backgroundImages_;
    std::vector<ScrollingImage> foregroundImages_;
    std::string backgroundPicture_;
    std::string hint_;
    std::string goal_;
    std::string foregroundPicture_;
    std::string defaultBackground_;
    std::string defaultForeground_;
    Vector2 worldTopLeft_;
    Vector2 worldBottomRight_;
    std::uint32_t lastTooltipObject_ = 0;
    unsigned lastTooltipSerial_ = 0;  // the screen's count when ours was shown
    bool loading_ = false;
};

}  // namespace zubo
