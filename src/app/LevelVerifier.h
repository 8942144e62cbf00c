#pragma once
// The level runner's check that a level can be solved the way a player
// solves it:
//
//   zubo -wkdir data -runlevel NAME -verify [-trials N] [-seed S] [-ticks T]
//
// The level is loaded as the player finds it and every piece of its stored
// solution is put in through the building mode's own gestures and checks:
// taken out of the toolbar and dropped at its place, stretched, flipped and
// turned, and the partner of a teleporter dragged to its place. A piece the
// building mode refuses fails the level with its name and the reason. Then
// the level runs.
//
// Without -trials the pieces go exactly where the level file has them; the
// level must be won, and, when it has more than one piece, it must not be
// won with any one of them left out. With -trials N every placed piece is
// moved by up to 8 units and turned by up to 5 degrees (drawn from the seed,
// printed per trial) before its final drop; a refused drop loses the trial.
// The last line gives the share of trials won; the level passes at 90 %.
//
// Exit status: 0 passed, 1 failed, 2 the level could not be loaded.

#include <cstdint>
#include <string>
#include <vector>

#include "core/Vector2.h"

namespace zubo {

class Creator;
class Options;
class World;

// One of the player's pieces where the level file has it.
struct StoredPiece {
    std::string blueprint;
    Vector2 position;
    Vector2 facing;
    int tiles = 1;
    bool flipped = false;
    // The end of a teleporter pair that comes with its partner.
    bool partnerEnd = false;
};

// How far the hand misses one piece: the move in units and the turn in
// degrees (the turn goes the way the game's angles go, counter-clockwise
// on screen).
struct Jitter {
    Vector2 offset;
    float degrees = 0.0f;
};

struct PlacementResult {
    bool placed = true;
    std::string piece;   // the refused piece's blueprint
    std::string reason;  // why the building mode refused it
};

// The unlocked pieces of the level loaded in the level editor, but for the
// spares (left in the toolbar, as a player who needs none of them leaves them).
std::vector<StoredPiece> StoredSolution(World& world);

// Puts the pieces (all but the one at `leaveOut`, when it is a valid index)
// into the level loaded in the player's building mode, through the same
// code a mouse drop runs. `jitters` holds one entry per piece, or is empty.
PlacementResult PlaceAsPlayer(Creator& builder, const std::vector<StoredPiece>& pieces,
                              const std::vector<Jitter>& jitters, std::size_t leaveOut = static_cast<std::size_t>(-1));

// `-runlevel NAME -verify`: see above.
int VerifyLevelHeadless(const Options& options);

}  // namespace zubo
