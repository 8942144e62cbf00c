#include "building/Creator.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "behaviours/EmotionManager.h"
#include "behaviours/LevelEditorExtension.h"
#include "data/FileSystem.h"
#include "data/LuaDataFile.h"
#include "data/PathAliases.h"
#include "diagnostics/Log.h"
#include "graphics/GraphicsEngine.h"
#include "gui/GuiManager.h"
#include "objects/Object.h"
#include "objects/ObjectManager.h"
#include "sound/SoundInterface.h"
#include "world/LevelFile.h"
#include "world/World.h"

namespace zubo {

Creator::Creator(PartKind kind, const std::string& screenFile, ObjectManager& objects)
    : EditingMode(kind, screenFile, objects), gameMenu_(std::make_unique<GameMenuDialog>(GetScreen(), this)) {
    BindClick(GetScreen(), "MenuButton", [this](Widget&) { gameMenu_->Show(); });
}

Creator::~Creator() = default;

void Creator::ClearLevel() {
    EditingMode::ClearLevel();
    toolbar_.Clear();
}

bool Creator::LoadLevel(const std::string& name) {
    SetLoading(true);
    if (GraphicsEngine* engine = GetGraphicsEngine()) engine->RenderFrame();
    ClearLevel();
    std::string screenFile;
    const LevelRead read = ReadLevel(name, *this, GetWorld(), screenFile);
    if (read == LevelRead::Failed) {
        SetLoading(false);
        return false;
    }
    Objects().Flush();
    SetLevelName(name);
    SetLevelScreenFile(screenFile);
    if (!OnLevelLoaded()) {
        SetLoading(false);
        return false;
    }
    GetScreen().CallIfPresent("OnInit");
    StartMusic();
    SetLoading(false);
    if (GuiManager* gui = GetGuiManager()) gui->DiscardMouseEvents();
    return true;
}

void Creator::DrawExtras(GraphicsEngine&, int) {}

void Creator::FrameHook() {
    if (GuiManager* gui = GetGuiManager())
        UpdateObjectTooltip(Vector2(static_cast<float>(gui->CursorX()), static_cast<float>(gui->CursorY())));
}

void Creator::HandleInput(const RawInputEvent&) {}

std::vector<std::string> Creator::GetLevelNames() const {
    std::vector<std::string> names;
    for (const LevelEntry& entry : ReadLevelOrder()) names.push_back(entry.name);
    return names;
}

// Builder ----------------------------------------------------------------------

Builder::Builder(ObjectManager& objects)
    : Creator(PartKind::Builder, "DATA:GUI\\Builder_Screen.lua", objects), progress_(ReadLevelOrder()) {}

bool Builder::LoadProfile(const std::string& profile) {
    progress_.Load(profile);
    return LoadCurrentLevel();
}

bool Builder::LoadCurrentLevel() {
    const int start = progress_.Current();
    if (!progress_.Levels().empty()) {
        do {
            if (LoadLevel(progress_.CurrentName())) {
                if (SoundInterface* sound = GetSoundInterface()) sound->StopAllSounds();
                return true;
            }
            progress_.NextLevel();
        } while (progress_.Current() != start);
    }
    Log::Message("Unable to load any levels!");
    GetScreen().ShowMessage("Error loading any levels.  Bad.");
    return false;
}

void Builder::LevelWon() {
    progress_.LevelWon();
    LoadCurrentLevel();
}

std::vector<std::string> Builder::GetLevelNames() const { return progress_.AvailableNames(); }

bool Builder::OnLevelLoaded() {
    progress_.SetCurrentLevel(LevelName());
    std::vector<Object*> pieces;
    for (Object* object : Objects().GetObjects()) {
        const auto* editor = object->Get<LevelEditorExtension>();
        if (editor && !editor->Locked()) pieces.push_back(object);
    }
    for (Object* piece : pieces) {
        Objects().RemoveObject(piece);
        GetToolbar().Add(piece->GetBlueprintName(), 1);
    }
    Objects().Flush();
    for (Object* piece : pieces) Manager().DeleteObject(piece);
    return true;
}

// LevelEditor ------------------------------------------------------------------

LevelEditor::LevelEditor(ObjectManager& objects)
    : Creator(PartKind::LevelEditor, "DATA:GUI\\leveleditor_screen.lua", objects) {
    ClearLevel();
    auto emotions = std::make_unique<EmotionManager>(Manager(), this);
    for (const char* blueprint : {"zubo_angry", "zubo_happy", "zubo_scared"}) {
        Object* body = Manager().CreateObject(blueprint);
        if (!body) continue;
        body->EnablePhysics(false);
        if (auto* editor = body->Get<LevelEditorExtension>()) editor->GetSettings().locked = true;
        emotions->RegisterEmotionObject(body);
    }
    emotions->SetEmotion(Emotion::kHappy);
    emotions->PlaceAll(Vector2(200.0f, 200.0f));
    if (Object* happy = emotions->GetCurrentObject()) Objects().AddObject(happy);
    SetEmotionManager(std::move(emotions));
    FillToolbar();

    levelProperties_ = std::make_unique<LevelPropertiesDialog>(GetScreen(), *this);
    platformProperties_ = std::make_unique<PlatformPropertiesDialog>(GetScreen(), Manager());
    BindClick(GetScreen(), "DefaultLockButton", [](Widget&) {});
    BindClick(GetScreen(), "PropertiesButton", [this](Widget&) { levelProperties_->Show(); });
    BindClick(GetScreen(), "RadialPlatformPropertiesButton", [this](Widget&) { platformProperties_->Show(); });

    std::vector<std::string> pictures;
    for (const char* pattern : {"*.tga", "*.jpg", "*.dds"})
        for (const files::DirectoryEntry& entry : files::List(ResolvePath(std::string("DATA:Background\\") + pattern)))
            if (!entry.isDirectory) pictures.push_back(entry.name);
    if (!pictures.empty()) SetBackgroundPicture(pictures[static_cast<std::size_t>(std::rand()) % pictures.size()]);
}

void LevelEditor::FillToolbar() {
    GetToolbar().Clear();
    LuaDataFile list(ResolvePath("DATA:AllObjects.lua"));
    if (!list.PushTable("allobjects")) return;
    if (list.FirstElement()) {
        do {
            std::string blueprint;
            if (list.GetString("object", blueprint)) GetToolbar().Add(blueprint, Toolbar::kUnlimited);
        } while (list.NextElement());
    }
    list.EndElements();
    list.PopTable();
}

bool LevelEditor::OnLevelLoaded() {
    FillToolbar();
    return true;
}

std::vector<std::string> LevelEditor::GetLevelNames() const {
    std::vector<std::string> names;
    for (const std::string& name : LevelNames())
        if (!files::MatchesWildcard("LevelOrder", name)) names.push_back(name);
    return names;
}

bool LevelEditor::SaveLevel(const std::string& name) {
    if (!name.empty() && ValidLevelName(name, "save")) SetLevelName(name);
    return WriteLevel(name, *this, GetWorld());
}

}  // namespace zubo
