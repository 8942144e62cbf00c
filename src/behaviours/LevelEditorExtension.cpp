/*
 * Reads an object's editor flags from its blueprint settings, and keeps only immobile, locked and
 * spare in the level file, under a LevelEditor table. Update does nothing, and each instance is a
 * full copy of the blueprint's settings.
 */
#include "behaviours/LevelEditorExtension.h"

#include "data/LuaDataFile.h"

namespace zubo {

void LevelEditorExtension::ReadSettings(LuaDataFile& reader) {
    reader.GetNumber("rotate_divisions", settings_.rotateDivisions);
    reader.GetBoolean("stretchable", settings_.stretchable);
    reader.GetBoolean("main_character", settings_.mainCharacter);
    reader.GetBoolean("immobile", settings_.immobile);
    reader.GetBoolean("locked", settings_.locked);
    reader.GetBoolean("selected", settings_.selected);
    reader.GetBoolean("teleportable", settings_.teleportable);
    reader.GetBoolean("blocks_items", settings_.blocksItems);
    reader.GetString("select_sound", settings_.selectSound);
}

std::unique_ptr<ObjectExtensionBase> LevelEditorExtension::Instantiate(Object* owner) const {
    return CopyExtension(*this, owner);
}

void LevelEditorExtension::Update(float) {}

void LevelEditorExtension::Save(LuaDataFile& writer) {
    writer.NewTable("LevelEditor");
    // Keys are written only if the new table can be entered; PopTable then returns the writer to
    // the table it was on.
    if (!writer.PushTable("LevelEditor")) return;
    writer.SetBoolean("immobile", settings_.immobile);
    writer.SetBoolean("locked", settings_.locked);
    // spare is written only when set; Load keeps the current value when the key is absent.
    if (settings_.spare) writer.SetBoolean("spare", true);
    writer.PopTable();
}

void LevelEditorExtension::Load(LuaDataFile& reader) {
    if (!reader.PushTable("LevelEditor")) return;
    reader.GetBoolean("immobile", settings_.immobile);
    reader.GetBoolean("locked", settings_.locked);
    reader.GetBoolean("spare", settings_.spare);
    reader.PopTable();
}

}  // namespace zubo
