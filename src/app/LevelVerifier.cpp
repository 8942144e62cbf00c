#include "app/LevelVerifier.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

#include "app/Application.h"
#include "app/LevelRunner.h"
#include "app/Options.h"
#include "app/SubsystemTable.h"
#include "behaviours/LevelEditorExtension.h"
#include "behaviours/StretchingExtension.h"
#include "behaviours/TeleporterExtension.h"
#include "building/Creator.h"
#include "building/CreatorActions.h"
#include "data/FileSystem.h"
#include "data/PathAliases.h"
#include "diagnostics/Log.h"
#include "gui/GuiManager.h"
#include "gui/CompositeExts.h"
#include "objects/Object.h"
#include "world/EditingMode.h"
#include "world/LevelFile.h"
#include "world/World.h"

namespace zubo {
namespace {

constexpr float kPi = 3.14159265358979f;
// How far a player's hand misses: the jitter of the trials.
constexpr float kJitterUnits = 8.0f;
constexpr float kJitterDegrees = 5.0f;
constexpr int kPassPercent = 90;

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool InPlay(Creator& builder, const Object* object) {
    const std::vector<Object*>& inPlay = builder.Objects().GetObjects();
    return object && object->GetVisibility() && std::find(inPlay.begin(), inPlay.end(), object) != inPlay.end();
}

// The mouse as the window hands it to the building mode.
void Mouse(Creator& builder, int type, const Vector2& at) {
    RawInputEvent event;
    event.type = type;
    event.x = static_cast<int>(std::lround(at.x));
    event.y = static_cast<int>(std::lround(at.y));
    if (type == RawInputEvent::ButtonDown || type == RawInputEvent::ButtonUp) event.button = RawInputEvent::Left;
    builder.MoveCursorTo(Vector2(static_cast<float>(event.x), static_cast<float>(event.y)));
    builder.OfferInput(event);
}

// What the placement check would say of the piece where it is now: the
// first blocking piece it overlaps, for the report.
std::string WhyRefused(Creator& builder, Object& piece) {
    if (builder.BelowDropLine(builder.Cursor())) return "dropped on the bottom panel";
    if (const Object* other = FirstBlocking(piece, builder.Objects().GetObjects())) {
        char text[160];
        std::snprintf(text, sizeof text, "overlaps %s at %.0f,%.0f", other->GetBlueprintName().c_str(),
                      other->GetPosition().x, other->GetPosition().y);
        return text;
    }
    return "refused by the placement check";
}

// Lets go of the button; true when the building mode kept the gesture.
bool Release(Creator& builder, Object& piece, const Vector2& at, std::string& reason) {
    reason = WhyRefused(builder, piece);
    const std::size_t kept = builder.History().size();
    const auto* before = kept ? builder.History().front().get() : nullptr;
    Mouse(builder, RawInputEvent::ButtonUp, at);
    const auto* after = builder.History().empty() ? nullptr : builder.History().front().get();
    // A refused gesture is reverted and not kept; a drop on the panel is
    // kept with the return that followed it.
    if (after == before || !InPlay(builder, &piece)) return false;
    return std::string(after->GetName()) != "Return";
}

Object* TakeOut(Creator& builder, const std::string& blueprint, const Vector2& at) {
    Toolbar& toolbar = builder.GetToolbar();
    ListBoxExt* list = toolbar.List();
    if (!list) return nullptr;
    const std::string wanted = Lower(blueprint);
    for (int i = 0; i < list->Count(); ++i) {
        Object* icon = toolbar.ItemObject(i);
        if (!icon || Lower(icon->GetBlueprintName()) != wanted) continue;
        // What a press on the list item does.
        builder.MoveCursorTo(at);
        builder.TakeFromToolbar(i);
        CreatorAction* action = builder.CurrentAction();
        return action && !action->Objects().empty() ? action->Objects().front() : nullptr;
    }
    return nullptr;
}

float AngleOf(const Vector2& facing) { return std::atan2(-facing.y, facing.x); }

Vector2 FacingAt(float angle) { return Vector2(std::cos(angle), -std::sin(angle)); }

float DegreesBetween(const Vector2& a, const Vector2& b) {
    float d = (AngleOf(a) - AngleOf(b)) * 180.0f / kPi;
    while (d > 180.0f) d -= 360.0f;
    while (d < -180.0f) d += 360.0f;
    return std::fabs(d);
}

// Drags a piece in play from where it is to `to` (a press on it, a motion,
// a release), with its facing first turned by `turn` degrees as a hand
// slightly off would leave it.
bool DragTo(Creator& builder, Object& piece, const Vector2& to, float turn, std::string& reason) {
    const Vector2 from = piece.GetPosition();
    builder.MoveCursorTo(from);
    builder.StartAction(std::make_unique<MoveAction>(builder, std::vector<Object*>{&piece}));
    if (turn != 0.0f) piece.SetFacing(FacingAt(AngleOf(piece.StoredFacing()) + turn * kPi / 180.0f));
    Mouse(builder, RawInputEvent::CursorMotion, to);
    return Release(builder, piece, to, reason);
}

PlacementResult Refused(const std::string& piece, const std::string& reason) {
    PlacementResult result;
    result.placed = false;
    result.piece = piece;
    result.reason = reason;
    return result;
}

// Takes one piece out, drops it at its place (moved by the jitter), and
// stretches, flips and turns it as the level file has it.
PlacementResult PlaceOne(Creator& builder, const StoredPiece& stored, const Jitter& jitter, Object*& placed) {
    const Vector2 at = stored.position + jitter.offset;
    // The hand comes to the drop from a little way off: a drag that has
    // not moved is no drag, and a hook only snaps onto its rail as it moves.
    Object* piece = TakeOut(builder, stored.blueprint, at + Vector2(0.0f, 4.0f));
    if (!piece) return Refused(stored.blueprint, "not in the toolbar");
    std::string reason;
    Mouse(builder, RawInputEvent::CursorMotion, at);
    if (!Release(builder, *piece, at, reason)) return Refused(stored.blueprint, "drop " + reason);
    placed = piece;
    // Stretching: the grip goes to the middle of the last tile wanted.
    if (piece->Get<StretchingExtension>() &&
        (piece->NumTiles() != stored.tiles || DegreesBetween(piece->StoredFacing(), stored.facing) > 0.5f)) {
        builder.StartAction(std::make_unique<StretchAction>(builder, piece));
        const Vector2 grip =
            piece->GetPosition() + stored.facing * (piece->Width() * (static_cast<float>(stored.tiles) - 0.5f));
        Mouse(builder, RawInputEvent::CursorMotion, grip);
        if (!Release(builder, *piece, grip, reason)) return Refused(stored.blueprint, "stretch " + reason);
        if (piece->NumTiles() != stored.tiles)
            return Refused(stored.blueprint, "stretches to " + std::to_string(piece->NumTiles()) + " tiles, not " +
                                                 std::to_string(stored.tiles));
    }
    if (piece->GetFlipped() != stored.flipped) {
        builder.StartAction(std::make_unique<FlipAction>(builder, piece));
        builder.FinishAction();
        if (piece->GetFlipped() != stored.flipped)
            return Refused(stored.blueprint, "flip " + WhyRefused(builder, *piece));
    }
    // Turning, a division at a time, as the radial menu's button does.
    const auto* editor = piece->Get<LevelEditorExtension>();
    const int divisions = editor ? editor->GetSettings().rotateDivisions : 0;
    for (int turns = 0; DegreesBetween(piece->StoredFacing(), stored.facing) > 0.5f; ++turns) {
        if (divisions <= 0 || turns >= divisions) return Refused(stored.blueprint, "cannot be turned to its facing");
        const Vector2 before = piece->StoredFacing();
        builder.StartAction(std::make_unique<RotateAction>(builder, piece));
        builder.FinishAction();
        if (DegreesBetween(piece->StoredFacing(), before) < 0.01f)
            return Refused(stored.blueprint, "turn " + WhyRefused(builder, *piece));
    }
    // The hand's turn, about the middle of the piece, checked as the last
    // drop is.
    if (jitter.degrees != 0.0f) {
        const Vector2 facing = piece->StoredFacing();
        const float half = piece->Width() * static_cast<float>(piece->NumTiles() - 1) * 0.5f;
        const Vector2 turned = FacingAt(AngleOf(facing) + jitter.degrees * kPi / 180.0f);
        const Vector2 to = piece->GetPosition() + facing * half - turned * half;
        if (!DragTo(builder, *piece, to, jitter.degrees, reason)) return Refused(stored.blueprint, "turned " + reason);
    }
    return {};
}

}  // namespace

std::vector<StoredPiece> StoredSolution(World& world) {
    std::vector<StoredPiece> pieces;
    EditingMode* editing = world.Editing();
    if (!editing) return pieces;
    for (Object* object : editing->Objects().GetObjects()) {
        const auto* editor = object->Get<LevelEditorExtension>();
        // A spare stays in the toolbar: the solution does without it.
        if (!editor || editor->Locked() || editor->Spare() || editor->GetSettings().mainCharacter ||
            !object->GetVisibility())
            continue;
        StoredPiece piece;
        piece.blueprint = object->GetBlueprintName();
        piece.position = object->GetPosition();
        piece.facing = object->StoredFacing();
        piece.tiles = object->NumTiles();
        piece.flipped = object->GetFlipped();
        const auto* teleporter = object->Get<TeleporterExtension>();
        piece.partnerEnd = teleporter && teleporter->Cloned();
        pieces.push_back(piece);
    }
    // A partner end is placed right after the end it comes with.
    std::stable_partition(pieces.begin(), pieces.end(), [](const StoredPiece& p) { return !p.partnerEnd; });
    return pieces;
}

PlacementResult PlaceAsPlayer(Creator& builder, const std::vector<StoredPiece>& pieces,
                              const std::vector<Jitter>& jitters, std::size_t leaveOut) {
    std::vector<Object*> teleporters;  // placed ends that brought a partner
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const StoredPiece& stored = pieces[i];
        const Jitter jitter = i < jitters.size() ? jitters[i] : Jitter{};
        if (stored.partnerEnd) {
            // The partner came with its teleporter; the player drags it.
            Object* partner = nullptr;
            while (!teleporters.empty() && !partner) {
                partner = TeleporterPartner(builder.Objects().GetObjects(), *teleporters.front());
                teleporters.erase(teleporters.begin());
            }
            if (!partner) {
                if (i == leaveOut || leaveOut < pieces.size()) continue;
                return Refused(stored.blueprint, "no partner came with a teleporter");
            }
            std::string reason;
            if (!DragTo(builder, *partner, stored.position + jitter.offset, jitter.degrees, reason))
                return Refused(stored.blueprint, "partner drop " + reason);
            continue;
        }
        if (i == leaveOut) continue;
        Object* placed = nullptr;
        PlacementResult result = PlaceOne(builder, stored, jitter, placed);
        if (!result.placed) return result;
        if (placed && placed->Get<TeleporterExtension>()) teleporters.push_back(placed);
    }
    return {};
}

namespace {

int Fail(const std::string& level, const char* why) {
    Log::Message("Cannot verify level %s: %s", level.c_str(), why);
    std::printf("level=%s error=%s\n", level.c_str(), why);
    std::fflush(stdout);
    return 2;
}

std::string PieceNames(const std::vector<StoredPiece>& pieces) {
    std::string names;
    for (const StoredPiece& piece : pieces) {
        if (!names.empty()) names += ",";
        names += piece.blueprint;
        if (piece.tiles > 1) names += "*" + std::to_string(piece.tiles);
        if (piece.partnerEnd) names += "(partner)";
    }
    return names.empty() ? "none" : names;
}

// One load, placement and run; false when the level did not load.
bool Trial(World& world, const std::string& level, const std::vector<StoredPiece>& pieces,
           const std::vector<Jitter>& jitters, std::size_t leaveOut, std::uint64_t ticks, unsigned seed,
           PlacementResult& placement, LevelRunResult& run) {
    auto* builder = dynamic_cast<Creator*>(world.Editing());
    if (!builder || !builder->LoadLevel(level)) return false;
    placement = PlaceAsPlayer(*builder, pieces, jitters, leaveOut);
    run = LevelRunResult();
    run.level = level;
    run.seed = seed;
    if (!placement.placed) return true;
    FixRunSeed(true, seed);
    RunLoadedLevel(world, ticks, run);
    world.StopSimulation();
    return true;
}

}  // namespace

int VerifyLevelHeadless(const Options& options) {
    std::string level = options.Value("runlevel").value_or("");
    while (!level.empty() && level.back() == ' ') level.pop_back();
    std::uint64_t ticks = kDefaultRunTicks, trials = 0, seed = 1;
    if (auto text = options.Value("ticks"); text && !ParseCount(*text, ticks))
        return Fail(level, "-ticks needs a whole number");
    if (auto text = options.Value("trials"); text && !ParseCount(*text, trials))
        return Fail(level, "-trials needs a whole number");
    if (auto text = options.Value("seed"); text && (!ParseCount(*text, seed) || seed > 0xFFFFFFFFULL))
        return Fail(level, "-seed needs a whole number below 2^32");
    if (!ValidLevelName(level, "run")) return Fail(level, "not a level name");

    StartGameSubsystems(GameSubsystemRows(true));
    World* world = GetWorld();
    if (!world) {
        ShutDownGame();
        return Fail(level, "the game did not start");
    }
    // The solution as the level editor loads it, then the player's mode.
    world->Start(true);
    EditingMode* editor = world->Editing();
    if (!files::Exists(ResolvePath(LevelPath(level))) || !editor || !editor->LoadLevel(level)) {
        ShutDownGame();
        return Fail(level, "the level did not load");
    }
    const std::vector<StoredPiece> pieces = StoredSolution(*world);
    // Through the main menu, as a player comes to the building mode.
    world->EnterMainMenu();
    world->EnterBuilder("");

    int status = 0;
    PlacementResult placement;
    LevelRunResult run;
    const unsigned runSeed = static_cast<unsigned>(seed);
    if (trials == 0) {
        if (!Trial(*world, level, pieces, {}, static_cast<std::size_t>(-1), ticks, runSeed, placement, run)) {
            ShutDownGame();
            return Fail(level, "the level did not load");
        }
        if (!placement.placed) {
            std::printf("level=%s pieces=%s placed=0 refused=%s reason=\"%s\"\n", level.c_str(),
                        PieceNames(pieces).c_str(), placement.piece.c_str(), placement.reason.c_str());
            status = 1;
        } else {
            std::printf("level=%s pieces=%s placed=1 %s\n", level.c_str(), PieceNames(pieces).c_str(),
                        run.Line().c_str());
            if (!run.won) status = 1;
        }
        // Each piece is needed: left out (a teleporter with its partner),
        // the level is not won.
        std::size_t own = 0;
        for (const StoredPiece& piece : pieces) own += piece.partnerEnd ? 0 : 1;
        for (std::size_t i = 0; own > 1 && i < pieces.size(); ++i) {
            if (pieces[i].partnerEnd) continue;
            PlacementResult without;
            LevelRunResult left;
            if (!Trial(*world, level, pieces, {}, i, ticks, runSeed, without, left)) continue;
            std::printf("level=%s without=%s placed=%d won=%d tick=%llu\n", level.c_str(), pieces[i].blueprint.c_str(),
                        without.placed ? 1 : 0, left.won ? 1 : 0, static_cast<unsigned long long>(left.tick));
            if (without.placed && left.won) status = 1;
        }
    } else {
        std::mt19937 draw(runSeed);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        std::uint64_t won = 0;
        for (std::uint64_t t = 1; t <= trials; ++t) {
            std::vector<Jitter> jitters;
            std::string shown;
            for (const StoredPiece& piece : pieces) {
                // Uniform over the disc of the miss, and over the turn.
                const float r = kJitterUnits * std::sqrt(unit(draw));
                const float a = 2.0f * kPi * unit(draw);
                Jitter j;
                j.offset = Vector2(std::round(r * std::cos(a)) + 0.0f, std::round(r * std::sin(a)) + 0.0f);
                j.degrees = kJitterDegrees * (2.0f * unit(draw) - 1.0f);
                jitters.push_back(j);
                char text[96];
                std::snprintf(text, sizeof text, "%s%s(%+.0f,%+.0f,%+.1fdeg)", shown.empty() ? "" : ",",
                              piece.blueprint.c_str(), j.offset.x, j.offset.y, j.degrees);
                shown += text;
            }
            const unsigned trialSeed = runSeed + static_cast<unsigned>(t);
            if (!Trial(*world, level, pieces, jitters, static_cast<std::size_t>(-1), ticks, trialSeed, placement,
                       run)) {
                ShutDownGame();
                return Fail(level, "the level did not load");
            }
            const bool win = placement.placed && run.won;
            won += win ? 1 : 0;
            if (placement.placed)
                std::printf("trial=%llu jitter=%s won=%d tick=%llu seed=%u\n", static_cast<unsigned long long>(t),
                            shown.c_str(), win ? 1 : 0, static_cast<unsigned long long>(run.tick), trialSeed);
            else
                std::printf("trial=%llu jitter=%s won=0 refused=%s reason=\"%s\"\n",
                            static_cast<unsigned long long>(t), shown.c_str(), placement.piece.c_str(),
                            placement.reason.c_str());
        }
        const unsigned long long percent = won * 100 / trials;
        std::printf("level=%s pieces=%s trials=%llu won=%llu share=%llu%% seed=%u\n", level.c_str(),
                    PieceNames(pieces).c_str(), static_cast<unsigned long long>(trials),
                    static_cast<unsigned long long>(won), percent, runSeed);
        if (won * 100 < static_cast<std::uint64_t>(kPassPercent) * trials) status = 1;
    }
    std::fflush(stdout);
    FixRunSeed(false, 0);
    ShutDownGame();
    return status;
}

}  // namespace zubo
