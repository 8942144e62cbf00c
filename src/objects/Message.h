#pragma once
// World events carried by the message router from whoever causes them to the
// extensions that react. Every message starts with its type code; receivers
// look at the code and read the fields of the matching message class.

#include <cstdint>

#include "core/Vector2.h"

namespace zubo {

class Object;

enum class MessageType : std::int32_t {
    Sound = 1,           // a sound started in the world
    SurfaceChanged = 2,  // a platform cratered or a plank broken apart
    Alert = 3,           // World_Alert
    Scare = 4,           // World_Scare
};

class Message {
public:
    // Any code may be sent; listeners ignore or warn about codes they do not know.
    explicit Message(MessageType type) : type_(type) {}
    virtual ~Message() = default;

    MessageType Type() const { return type_; }

    // The message as the class of its type code, or null when it is not one.
    template <class T>
    const T* As() const { return type_ == T::kType ? dynamic_cast<const T*>(this) : nullptr; }

private:
    MessageType type_;
};

struct SoundMessage : Message {
    static constexpr MessageType kType = MessageType::Sound;
    SoundMessage(Vector2 position_, float volume_)
        : Message(kType), position(position_), volume(volume_) {}

    Vector2 position;
    float volume;  // never 0: silent sounds are not announced
};

// Two forms, told apart by the source: a source with a platform extension
// means a crater (centre, radius, source); otherwise a plank broke apart and
// the segment (left end first) vanished between the two pieces, either of
// which may be null, and the radius is 0.
struct SurfaceChangedMessage : Message {
    static constexpr MessageType kType = MessageType::SurfaceChanged;
    SurfaceChangedMessage() : Message(kType) {}

    static SurfaceChangedMessage Crater(Object* platform, Vector2 centre, float radius);
    static SurfaceChangedMessage BreakApart(Object* plank, Vector2 segmentStart, Vector2 segmentEnd,
                                            Object* leftPiece, Object* rightPiece);

    Vector2 segmentStart;
    Vector2 segmentEnd;
    Vector2 centre;
    float radius = 0.0f;
    Object* source = nullptr;
    Object* leftPiece = nullptr;
    Object* rightPiece = nullptr;
};

struct AlertMessage : Message {
    static constexpr MessageType kType = MessageType::Alert;
    AlertMessage(Vector2 position_, float radius_)
        : Message(kType), position(position_), radius(radius_) {}

    Vector2 position;
    float radius;
};

struct ScareMessage : Message {
    static constexpr MessageType kType = MessageType::Scare;
    ScareMessage(Vector2 position_, float radius_, std::int32_t amount_)
        : Message(kType), position(position_), radius(radius_), amount(amount_) {}

    Vector2 position;
    float radius;
    std::int32_t amount;
};

inline SurfaceChangedMessage SurfaceChangedMessage::Crater(Object* platform, Vector2 centre,
                                                           float radius) {
    SurfaceChangedMessage m;
    m.source = platform;
    m.centre = centre;
    m.radius = radius;
    return m;
}

inline SurfaceChangedMessage SurfaceChangedMessage::BreakApart(Object* plank, Vector2 segmentStart,
                                                               Vector2 segmentEnd,
                                                               Object* leftPiece,
                                                               Object* rightPiece) {
    SurfaceChangedMessage m;
    m.source = plank;
    m.segmentStart = segmentStart;
    m.segmentEnd = segmentEnd;
    m.leftPiece = leftPiece;
    m.rightPiece = rightPiece;
    return m;
}

}  // namespace zubo
