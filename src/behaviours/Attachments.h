#pragma once
// Hosts and the pieces that hang on them: where a piece goes on a host, and
// attaching and detaching, for the building modes and for planks that break.

#include <cstdint>

#include "core/Vector2.h"

namespace zubo {

class CanHaveThingsAttachedExtension;
class Object;

// How far from its place on a host a piece may be dropped and still snap
// onto it.
constexpr float kAttachSnapDistance = 48.0f;
// The ellipse of an "arc" host is enlarged by this on both axes.
constexpr float kArcMargin = 15.0f;

// The place on the host for a piece at `position`, and the facing it takes
// there. An unknown shape logs "incorrect shape for attaching extension",
// gives the host's position and facing (1, 0), and answers false.
bool AttachPoint(const Object& host, const Vector2& position, Vector2& point, Vector2& facing);

// The building modes' attachment test: whether a piece at `position` may
// hang on the host, and where. It may when its place on the host is within
// kAttachSnapDistance and lies on the host: along a "line" within its tiles,
// on an "arc" within its angles (measured upwards from +x).
bool AttachmentTest(const Object& host, const Vector2& position, Vector2& point, Vector2& facing);

// Whether the host has room for the piece: nothing hangs on it yet, it
// carries many, or the piece already hangs on it.
bool HasRoomFor(const Object& host, const Object& piece);

// Hangs the piece on the host: placed without velocity at its place there
// (turned to the host's facing with "force_facing"), its mask rebuilt, and
// its id appended to the host's list. Nothing happens when either lacks
// its extension.
void Attach(Object& piece, Object& host);
// Takes the piece off its host: the host (while it exists) forgets it;
// with "force_facing" it faces (1, 0) again.
void Detach(Object& piece);
// The same with the host already found (null when it no longer exists).
void Detach(Object& piece, Object* host);

// The object with the id: in the current level when there is one, else
// among all the object manager's objects; null when none.
Object* FindObjectById(std::int32_t id);

// Where the host's highlight marker is now, for drawing.
Vector2 MarkerPoint(const Object& host);

}  // namespace zubo
