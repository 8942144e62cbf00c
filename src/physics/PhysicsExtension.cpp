/*
 * Reads the material from the object's data file. Update, save and load are empty, so neither the
 * material nor the collisions switch is written to a save or restored from one.
 */
#include "physics/PhysicsExtension.h"

#include "data/LuaDataFile.h"

namespace zubo {

void PhysicsExtension::ReadSettings(LuaDataFile& reader) {
    reader.GetNumber("mass", settings_.mass);
    reader.GetNumber("restitution", settings_.restitution);
    reader.GetNumber("static_friction", settings_.staticFriction);
    reader.GetNumber("kinetic_friction", settings_.kineticFriction);
}

std::unique_ptr<ObjectExtensionBase> PhysicsExtension::Instantiate(Object* owner) const {
    return CopyExtension(*this, owner);
}

void PhysicsExtension::Update(float) {}

void PhysicsExtension::Save(LuaDataFile&) {}

void PhysicsExtension::Load(LuaDataFile&) {}

}  // namespace zubo
