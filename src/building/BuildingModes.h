#pragma once
// The World's factory for the modes of this layer.

#include "world/World.h"

namespace zubo {

ModeFactory BuildingModeFactory();

}  // namespace zubo
