#pragma once

namespace zubo {
class ObjectExtensionManager;

// Registers the game's 26 extension kinds, each under its class name, in the
// order the game has always registered them.
void RegisterGameExtensions(ObjectExtensionManager& manager);

}  // namespace zubo
