// Reading motions and motion models from an object's data table.

#include <cstdint>

#include "anim/Motion.h"
#include "anim/MotionModel.h"
#include "data/LuaDataFile.h"

namespace zubo {
namespace anim {
namespace {

constexpr std::size_t kTextBuffer = 256;  // names and paths: at most 255 characters

bool ReadText(LuaDataFile& reader, const char* key, std::string& destination) {
    char buffer[kTextBuffer];
    if (!reader.GetString(key, buffer, sizeof buffer)) return false;
    destination = buffer;
    return true;
}

// An animation entry needs all four keys. The frequencies are read whole and
// clamped, so that -1 does not become 4294967295.
bool ReadEntry(LuaDataFile& reader, MotionEntrySettings& entry) {
    if (reader.TopKind() != LuaDataFile::kTable) return false;
    std::int64_t minFreq = 0, maxFreq = 0;
    if (!(ReadText(reader, "Path", entry.path) && ReadText(reader, "Name", entry.name) &&
          reader.GetNumber("MinFreq", minFreq) && reader.GetNumber("MaxFreq", maxFreq)))
        return false;
    entry.minFreq = ClampFrequency(minFreq, "MinFreq", entry.name);
    entry.maxFreq = ClampFrequency(maxFreq, "MaxFreq", entry.name);
    return true;
}

}  // namespace

void Motion::ReadAnimations(LuaDataFile& reader) {
    if (!reader.PushTable("Animations")) return;
    if (reader.FirstElement()) {
        bool reading = true;
        do {
            // After the first incomplete entry the rest is walked but not read,
            // so that the reader's stack stays as it should.
            MotionEntrySettings entry;
            if (reading && ReadEntry(reader, entry)) {
                AddEntry(entry);
            } else {
                reading = false;
            }
        } while (reader.NextElement());
    }
    reader.EndElements();
    reader.PopTable();
}

void MotionModel::Load(LuaDataFile& reader) {
    if (!reader.PushTable("MotionModel")) return;
    if (reader.PushTable("Motions")) {
        if (reader.FirstElement()) {
            do {
                if (reader.TopKind() != LuaDataFile::kTable) continue;
                std::string name;
                ReadText(reader, "Name", name);
                AddMotion(name, &reader);
            } while (reader.NextElement());
        }
        reader.EndElements();
        reader.PopTable();
    }
    ReadText(reader, "DefaultAnimation", defaultMotionName_);
    PushMotion(defaultMotionName_, true, false);
    reader.PopTable();
}

}  // namespace anim
}  // namespace zubo
